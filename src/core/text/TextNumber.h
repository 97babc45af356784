#pragma once
// Conversions between stored text and numbers. Every setting is text; these
// are the only rules the program uses to read and write numbers and truths.
#include <QString>
#include <cstdint>

namespace quillaro {

// The longest leading decimal number of the text (leading blanks skipped,
// optional sign, digits, fraction and exponent). Empty or non-numeric text
// gives 0.
double TextToNumber(const QString& text);

// Truncates toward zero into 32 bits. Values outside the range saturate,
// NaN gives 0, so a hand-edited "1e99" can never cause undefined behaviour.
int32_t TruncateToInt(double value);

// TextToNumber followed by TruncateToInt.
int32_t TextToInt(const QString& text);

// Whole numbers in plain decimal ("3"), other reals with 13 significant
// digits ("2.5", "0.3333333333333").
QString NumberToText(double value);

// "真" or "假".
QString TruthToText(bool value);

inline const QString kTrue = QStringLiteral("真");
inline const QString kFalse = QStringLiteral("假");

}  // namespace quillaro
