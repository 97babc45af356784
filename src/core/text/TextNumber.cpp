/*
 * Reads and writes the numbers and truths kept as setting text. TextToNumber finds the longest
 * leading decimal by hand and hands only that span to std::from_chars, and TextToInt saturates it
 * into 32 bits. ParseUnitCount is stricter, taking only whole ASCII or full-width digit strings.
 */
#include "core/text/TextNumber.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

namespace quillaro {

namespace {
bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// How many digits follow position from in text.
qsizetype digitsAt(const QString& text, qsizetype from) {
    qsizetype end = from;
    while (end < text.size() && isDigit(text[end]))
        ++end;
    return end - from;
}
}  // namespace

double TextToNumber(const QString& text) {
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n && (text[i] == u' ' || text[i] == u'\t' || text[i] == u'\r' || text[i] == u'\n'))
        ++i;
    const qsizetype start = i;
    if (i < n && (text[i] == u'+' || text[i] == u'-'))
        ++i;
    // Example: "  -12.5e3x" skips the blanks and keeps the sign, counts 2 digits, then 1 fraction
    // digit and the exponent, so the span is "-12.5e3" and the result is -12500.
    qsizetype digits = digitsAt(text, i);
    i += digits;
    if (i < n && text[i] == u'.') {
        const qsizetype fraction = digitsAt(text, i + 1);
        // A lone "." has no digits on either side and is not consumed, so "." and "-." give 0,
        // while "5." and ".5" are numbers.
        if (digits + fraction > 0) {
            i += 1 + fraction;
            digits += fraction;
        }
    }
    if (digits == 0)
        return 0.0;
    qsizetype end = i;
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        qsizetype j = i + 1;
        if (j < n && (text[j] == u'+' || text[j] == u'-'))
            ++j;
        const qsizetype expDigits = digitsAt(text, j);
        // An "e" without digits after it, as in "1e" or "1e+", ends the number before the "e".
        if (expDigits > 0)
            end = j + expDigits;
    }
    // from_chars is locale-independent, unlike strtod under a setlocale()d Qt.
    std::string ascii = text.mid(start, end - start).toStdString();
    bool negative = false;
    // The sign is taken off here and applied at the end, since from_chars does not accept a
    // leading "+".
    if (!ascii.empty() && (ascii[0] == '+' || ascii[0] == '-')) {
        negative = ascii[0] == '-';
        ascii.erase(0, 1);
    }
    double value = 0.0;
    const auto [ptr, ec] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
    (void)ptr;
    // On out-of-range input from_chars leaves value untouched, so "1e999" becomes infinity and
    // "1e-999" becomes 0.
    if (ec == std::errc::result_out_of_range) {
        // Overflow goes to infinity, underflow to zero, as strtod does.
        const std::string::size_type e = ascii.find_first_of("eE");
        const bool hugeExponent = e != std::string::npos && ascii[e + 1] != '-';
        value = hugeExponent ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return negative ? -value : value;
}

int32_t TruncateToInt(double value) {
    if (std::isnan(value))
        return 0;
    const double t = std::trunc(value);
    if (t >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (t <= static_cast<double>(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(t);
}

int32_t TextToInt(const QString& text) { return TruncateToInt(TextToNumber(text)); }

std::optional<int32_t> ParseUnitCount(const QString& text) {
    const QString typed = text.trimmed();
    int64_t value = 0;
    for (const QChar c : typed) {
        int digit = -1;
        if (c >= u'0' && c <= u'9')
            digit = c.unicode() - u'0';
        else if (c >= u'\uFF10' && c <= u'\uFF19')  // full-width ０..９
            digit = c.unicode() - u'\uFF10';
        if (digit < 0)
            return std::nullopt;
        // value is 64 bits and is checked after every digit, so it never passes kMaxUnitCount and
        // the final cast fits.
        value = value * 10 + digit;
        if (value > kMaxUnitCount)
            return std::nullopt;
    }
    return static_cast<int32_t>(value);
}

QString NumberToText(double value) {
    // 9.0e15 lies below 2^53, so such whole values convert to long long exactly; 2.5 and 1/3 take
    // the "%.13g" path.
    if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 9.0e15)
        return QString::number(static_cast<long long>(value));
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.13g", value);
    return QString::fromLatin1(buffer);
}

QString TruthToText(bool value) { return value ? kTrue : kFalse; }

}  // namespace quillaro
