#pragma once
// A control of the design carries its design name as its Qt object name, so
// that every control can be found by it.
#include <QObject>
#include <QString>

namespace quillaro {

template <typename W>
W* Named(W* control, const QString& designName) {
    control->setObjectName(designName);
    return control;
}

}  // namespace quillaro
