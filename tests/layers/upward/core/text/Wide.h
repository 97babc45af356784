// A core file may not use a widget header of Qt.
#include <QWidget>
