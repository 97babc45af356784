#pragma once
// Conversions between stored text and numbers. Every setting is text; these
// are the only rules the program uses to read and write numbers and truths.
#include <QString>
#include <cstdint>
#include <optional>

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

// The most units of one prize the prize settings window takes.
inline constexpr int32_t kMaxUnitCount = 2000000000;

// A unit count as the operator types it: a whole number from 0 to
// kMaxUnitCount in ASCII or full-width digits ("５０" is 50), blanks around
// it ignored; nothing (or blanks only) is 0. Anything else ("五十", "50个",
// "1O", "-1", "2.5", "1e3") is no count: nullopt. A stored count is read by
// TextToInt, which takes whatever leading number a hand edit left there.
std::optional<int32_t> ParseUnitCount(const QString& text);

// Whole numbers in plain decimal ("3"), other reals with 13 significant
// digits ("2.5", "0.3333333333333").
QString NumberToText(double value);

// "真" or "假".
QString TruthToText(bool value);

inline const QString kTrue = QStringLiteral("真");
inline const QString kFalse = QStringLiteral("假");

}  // namespace quillaro
