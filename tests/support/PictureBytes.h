#pragma once
// Picture files for the widget tests: small real JPEGs, JPEGs that lie about
// their size, and the pictures compiled into the program.
#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QSize>
#include <QString>
#include <algorithm>
#include <cmath>
#include <functional>

namespace quillaro::test {

// A small real JPEG of one colour.
inline QByteArray JpegBytes(const QColor& colour, QSize size = {64, 48}) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return bytes;
}

// The same JPEG claiming to be width x height pixels: a few hundred bytes
// that would decode to gigabytes.
inline QByteArray WithDeclaredSize(QByteArray jpeg, int width, int height) {
    for (qsizetype i = 0; i + 8 < jpeg.size(); ++i) {
        const auto marker = static_cast<uchar>(jpeg[i + 1]);
        if (static_cast<uchar>(jpeg[i]) == 0xFF && (marker == 0xC0 || marker == 0xC2)) {
            jpeg[i + 5] = static_cast<char>(height >> 8);
            jpeg[i + 6] = static_cast<char>(height & 0xFF);
            jpeg[i + 7] = static_cast<char>(width >> 8);
            jpeg[i + 8] = static_cast<char>(width & 0xFF);
            return jpeg;
        }
    }
    return {};
}

// A baseline JPEG of any size made of flat 8 x 8 blocks, each of the colour
// colourAt gives for its top left pixel, written directly: a 200-megapixel
// picture comes to a few megabytes in a fraction of a second, where painting
// and encoding it would take seconds and 800 MB. Full colour resolution,
// every coefficient but the first of each block zero.
inline QByteArray FlatBlocksJpeg(QSize size, const std::function<QColor(int x, int y)>& colourAt) {
    QByteArray out;
    const auto put16 = [&out](int v) {
        out.append(char(v >> 8));
        out.append(char(v & 0xFF));
    };
    out.append("\xFF\xD8", 2);
    // One quantisation table of ones: the first coefficient is 8 x (sample - 128).
    out.append("\xFF\xDB", 2);
    put16(67);
    out.append(char(0));
    out.append(QByteArray(64, char(1)));
    // The frame: three components, none subsampled.
    out.append("\xFF\xC0", 2);
    put16(17);
    out.append(char(8));
    put16(size.height());
    put16(size.width());
    out.append(char(3));
    for (int c = 1; c <= 3; ++c) {
        out.append(char(c));
        out.append(char(0x11));
        out.append(char(0));
    }
    // The usual table for the first coefficients' size classes 0 to 11, and
    // for the rest a single code "0": end of block.
    const int dcCounts[16] = {0, 1, 5, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0};
    out.append("\xFF\xC4", 2);
    put16(2 + 1 + 16 + 12);
    out.append(char(0x00));
    for (int n : dcCounts)
        out.append(char(n));
    for (int v = 0; v < 12; ++v)
        out.append(char(v));
    out.append("\xFF\xC4", 2);
    put16(2 + 1 + 16 + 1);
    out.append(char(0x10));
    out.append(char(1));
    out.append(QByteArray(15, char(0)));
    out.append(char(0));
    // Canonical codes of the size classes.
    unsigned dcCode[12];
    int dcLength[12];
    {
        unsigned code = 0;
        int symbol = 0;
        for (int length = 1; length <= 16; ++length) {
            for (int i = 0; i < dcCounts[length - 1]; ++i) {
                dcCode[symbol] = code++;
                dcLength[symbol++] = length;
            }
            code <<= 1;
        }
    }
    out.append("\xFF\xDA", 2);
    put16(12);
    out.append(char(3));
    for (int c = 1; c <= 3; ++c) {
        out.append(char(c));
        out.append(char(0x00));
    }
    out.append(char(0));
    out.append(char(63));
    out.append(char(0));
    // The entropy-coded blocks, a 0 byte after every 0xFF.
    quint32 bits = 0;
    int pending = 0;
    const auto emitBits = [&](unsigned value, int count) {
        for (int i = count - 1; i >= 0; --i) {
            bits = bits << 1 | ((value >> i) & 1);
            if (++pending == 8) {
                out.append(char(bits & 0xFF));
                if ((bits & 0xFF) == 0xFF)
                    out.append(char(0));
                bits = 0;
                pending = 0;
            }
        }
    };
    out.reserve(out.size() + qsizetype(size.width() / 8 + 1) * (size.height() / 8 + 1) * 9 / 8 + 64);
    int previous[3] = {0, 0, 0};
    QRgb lastColour = 0;
    int dc[3] = {0, 0, 0};
    bool first = true;
    for (int by = 0; by < (size.height() + 7) / 8; ++by) {
        for (int bx = 0; bx < (size.width() + 7) / 8; ++bx) {
            const QRgb rgb = colourAt(bx * 8, by * 8).rgb();
            if (first || rgb != lastColour) {
                const double r = qRed(rgb), g = qGreen(rgb), b = qBlue(rgb);
                const double ycc[3] = {0.299 * r + 0.587 * g + 0.114 * b,
                                       -0.168736 * r - 0.331264 * g + 0.5 * b + 128,
                                       0.5 * r - 0.418688 * g - 0.081312 * b + 128};
                for (int c = 0; c < 3; ++c)
                    dc[c] = std::clamp(int(std::lround(8 * (ycc[c] - 128))), -1024, 1016);
                lastColour = rgb;
                first = false;
            }
            for (int c = 0; c < 3; ++c) {
                const int diff = dc[c] - previous[c];
                previous[c] = dc[c];
                int category = 0;
                for (int magnitude = std::abs(diff); magnitude; magnitude >>= 1)
                    ++category;
                emitBits(dcCode[category], dcLength[category]);
                if (category)
                    emitBits(unsigned(diff > 0 ? diff : diff + (1 << category) - 1), category);
                emitBits(0, 1);  // end of block
            }
        }
    }
    if (pending)
        emitBits(0xFF, 8 - pending);  // fill the last byte with ones
    out.append("\xFF\xD9", 2);
    return out;
}

// Red on the left half, blue on the right, so a picture shown sideways,
// cut or not at all shows as such.
inline QByteArray HalvesJpeg(QSize size) {
    const int middle = size.width() / 2;
    return FlatBlocksJpeg(size, [middle](int x, int) { return x < middle ? QColor(Qt::red) : QColor(Qt::blue); });
}

// A file compiled into the program, e.g. ":/assets/wheel1.jpg"; empty if none.
inline QByteArray ResourceBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace quillaro::test
