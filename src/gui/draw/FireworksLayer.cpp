#include "gui/draw/FireworksLayer.h"

#include <QLineF>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quillaro {

namespace {

// x * a / 255 on all four 8-bit channels at once, rounded.
inline uint32_t ByteMul(uint32_t x, uint32_t a) {
    uint32_t rb = (x & 0x00ff00ffu) * a;
    rb = ((rb + ((rb >> 8) & 0x00ff00ffu) + 0x00800080u) >> 8) & 0x00ff00ffu;
    uint32_t ag = ((x >> 8) & 0x00ff00ffu) * a;
    ag = (ag + ((ag >> 8) & 0x00ff00ffu) + 0x00800080u) & 0xff00ff00u;
    return ag | rb;
}

// A premultiplied colour ready to go over pixels of a tile's row.
struct Pen {
    uint32_t colour;
    uint32_t inverse;  // 255 - its alpha
#if defined(__SSE2__)
    __m128i colour4, inverse4;
#endif
    explicit Pen(uint32_t c) : colour(c), inverse(255 - (c >> 24)) {
#if defined(__SSE2__)
        colour4 = _mm_set1_epi32(static_cast<int>(c));
        inverse4 = _mm_set1_epi16(static_cast<short>(inverse));
#endif
    }
};

// The pen's colour over pixels from .. to - 1 of a tile's row.
inline void Cover(uint32_t* row, int from, int to, const Pen& pen) {
#if defined(__SSE2__)
    // Whole groups of four, the pixels outside the span put back as they
    // were: fewer steps than pixel by pixel for the short spans of a trail.
    const __m128i mask = _mm_set1_epi32(0x00ff00ff);
    const __m128i half = _mm_set1_epi16(0x0080);
    const __m128i first = _mm_set1_epi32(from - 1), end = _mm_set1_epi32(to);
    for (int g = from & ~3; g < to; g += 4) {
        auto* p = reinterpret_cast<__m128i*>(row + g);
        const __m128i old = _mm_loadu_si128(p);
        __m128i ag = _mm_mullo_epi16(_mm_srli_epi16(old, 8), pen.inverse4);
        __m128i rb = _mm_mullo_epi16(_mm_and_si128(old, mask), pen.inverse4);
        ag = _mm_add_epi16(_mm_add_epi16(ag, _mm_srli_epi16(ag, 8)), half);
        rb = _mm_add_epi16(_mm_add_epi16(rb, _mm_srli_epi16(rb, 8)), half);
        const __m128i blended =
            _mm_add_epi32(pen.colour4, _mm_or_si128(_mm_andnot_si128(mask, ag), _mm_srli_epi16(rb, 8)));
        const __m128i index = _mm_add_epi32(_mm_set1_epi32(g), _mm_set_epi32(3, 2, 1, 0));
        const __m128i inside = _mm_and_si128(_mm_cmpgt_epi32(index, first), _mm_cmpgt_epi32(end, index));
        _mm_storeu_si128(p, _mm_or_si128(_mm_and_si128(inside, blended), _mm_andnot_si128(inside, old)));
    }
#else
    for (int x = from; x < to; ++x)
        row[x] = pen.colour + ByteMul(row[x], pen.inverse);
#endif
}

// The x interval, row after row, where |(p - centre) . v| <= extent for the
// pixel centres p of the row: its ends move by a fixed step from row to row.
struct Band {
    double lo, hi, step;
    // dy: the first row's centre less the centre's y.
    Band(QPointF v, double extent, double centreX, double dy) {
        if (std::abs(v.x()) < 1e-9) {
            // A condition on y alone, which the rows of the line all meet.
            lo = -1e9;
            hi = 1e9;
            step = 0;
            return;
        }
        const double c = centreX - dy * v.y() / v.x();
        const double d = extent / std::abs(v.x());
        lo = c - d;
        hi = c + d;
        step = -v.y() / v.x();
    }
};

}  // namespace

FireworksLayer::FireworksLayer(QSize canvas, double pixelRatio)
    : canvas_(canvas), ratio_(pixelRatio),
      pixels_(std::max(1, static_cast<int>(std::ceil(canvas.width() * pixelRatio))),
              std::max(1, static_cast<int>(std::ceil(canvas.height() * pixelRatio)))) {
    columns_ = (pixels_.width() + kTile - 1) >> kTileShift;
    rows_ = (pixels_.height() + kTile - 1) >> kTileShift;
    slot_.assign(static_cast<size_t>(columns_) * rows_, -1);
    // Address space for every tile at once; the system gives memory only as
    // tiles are drawn on.
    pool_.reset(new uint32_t[slot_.size() * kTile * kTile]);
}

void FireworksLayer::clear() {
    for (int index : drawn_)
        slot_[index] = -1;
    drawn_.clear();
    included_.clear();
}

uint32_t* FireworksLayer::tile(int index) {
    int& slot = slot_[index];
    if (slot < 0) {
        slot = static_cast<int>(drawn_.size());
        drawn_.push_back(index);
        std::memset(pool_.get() + static_cast<size_t>(slot) * kTile * kTile, 0, kTile * kTile * 4);
    }
    return pool_.get() + static_cast<size_t>(slot) * kTile * kTile;
}

void FireworksLayer::line(QPointF a, QPointF b, double width, QRgb colour) {
    if (qAlpha(colour) == 0)
        return;
    a *= ratio_;
    b *= ratio_;
    const double length = QLineF(a, b).length();
    if (length < 1e-9)
        return;
    // Filled where pixel centres lie within half the width of the line
    // through a and b and between the perpendiculars at a and b, as QPainter
    // fills a wide line without antialiasing.
    const double half = width * ratio_ / 2;
    const QPointF u = (b - a) / length;  // along the line
    const QPointF n(-u.y(), u.x());      // across it
    const QPointF mid = (a + b) / 2;
    const double reach = std::abs(n.y()) * half + std::abs(u.y()) * length / 2;
    const int y0 = std::max(0, static_cast<int>(std::floor(mid.y() - reach + 0.5)));
    const int y1 = std::min(pixels_.height(), static_cast<int>(std::floor(mid.y() + reach + 0.5)));
    if (y0 >= y1)
        return;
    const double dy = y0 + 0.5 - mid.y();
    Band across(n, half, mid.x(), dy), along(u, length / 2, mid.x(), dy);
    const Pen pen(colour);
    const double right = pixels_.width();
    int lastTile = -1;
    uint32_t* lastPixels = nullptr;
    for (int y = y0; y < y1; ++y) {
        const double l = std::max({0.0, across.lo, along.lo});
        const double r = std::min({right, across.hi, along.hi});
        across.lo += across.step;
        across.hi += across.step;
        along.lo += along.step;
        along.hi += along.step;
        if (!(l < r))
            continue;
        // The pixels whose centres lie in [l, r).
        const int x0 = static_cast<int>(l + 0.5), x1 = static_cast<int>(r + 0.5);
        const int row = (y >> kTileShift) * columns_, inTile = (y & (kTile - 1)) * kTile;
        for (int tx = x0 >> kTileShift; tx <= (x1 - 1) >> kTileShift; ++tx) {
            const int left = tx << kTileShift;
            if (row + tx != lastTile) {
                lastTile = row + tx;
                lastPixels = tile(lastTile);
            }
            Cover(lastPixels + inTile, std::max(x0, left) - left, std::min(x1, left + kTile) - left, pen);
        }
    }
}

template <typename Act>
void FireworksLayer::forEachRun(Act act) const {
    if (drawn_.empty())
        return;
    for (int ty = 0; ty < rows_; ++ty) {
        const int* taken = &slot_[static_cast<size_t>(ty) * columns_];
        for (int tx = 0; tx < columns_;) {
            if (taken[tx] < 0) {
                ++tx;
                continue;
            }
            const int start = tx;
            while (tx < columns_ && taken[tx] >= 0)
                ++tx;
            act(ty * columns_ + start, tx - start);
        }
    }
}

void FireworksLayer::paint(QPainter& painter) const {
    if (drawn_.empty())
        return;
    if (strip_.isNull())
        strip_ = QImage(columns_ * kTile, kTile, QImage::Format_ARGB32_Premultiplied);
    // In device pixels: on a painter at the layer's pixel ratio the runs are
    // then copied, not scaled.
    painter.save();
    painter.scale(1 / ratio_, 1 / ratio_);
    uchar* strip = strip_.bits();
    const qsizetype stripStride = strip_.bytesPerLine();
    forEachRun([&](int first, int count) {
        const size_t rowBytes = kTile * 4;
        for (int i = 0; i < count; ++i) {
            const uint32_t* from = pool_.get() + static_cast<size_t>(slot_[first + i]) * kTile * kTile;
            for (int y = 0; y < kTile; ++y)
                std::memcpy(strip + y * stripStride + i * rowBytes, from + y * kTile, rowBytes);
        }
        const QPoint at((first % columns_) << kTileShift, (first / columns_) << kTileShift);
        const QRect run = QRect(at, QSize(count << kTileShift, kTile)).intersected(QRect(QPoint(0, 0), pixels_));
        painter.drawImage(run.topLeft(), strip_, QRect(QPoint(0, 0), run.size()));
    });
    painter.restore();
}

QRegion FireworksLayer::area() const {
    if (isEmpty())
        return QRegion();
    const int cellColumns = (canvas_.width() + kCell - 1) / kCell;
    const int cellRows = (canvas_.height() + kCell - 1) / kCell;
    std::vector<uint8_t> cells(static_cast<size_t>(cellColumns) * cellRows, 0);
    auto mark = [&](const QRectF& r) {
        const QRectF within = r.intersected(QRectF(QPointF(0, 0), canvas_));
        if (within.isEmpty())
            return;
        const int cx1 = std::min(cellColumns - 1, static_cast<int>(within.right() / kCell - 1e-9));
        const int cy1 = std::min(cellRows - 1, static_cast<int>(within.bottom() / kCell - 1e-9));
        for (int cy = static_cast<int>(within.top() / kCell); cy <= cy1; ++cy)
            for (int cx = static_cast<int>(within.left() / kCell); cx <= cx1; ++cx)
                cells[static_cast<size_t>(cy) * cellColumns + cx] = 1;
    };
    const double unit = static_cast<double>(kTile) / ratio_;  // a tile's side in units
    for (int index : drawn_)
        mark(QRectF((index % columns_) * unit, (index / columns_) * unit, unit, unit));
    for (const QRectF& r : included_)
        mark(r);
    // Runs of cells row by row: rectangles already sorted and banded.
    std::vector<QRect> rects;
    for (int cy = 0; cy < cellRows; ++cy) {
        const int top = cy * kCell, height = std::min(kCell, canvas_.height() - top);
        for (int cx = 0; cx < cellColumns;) {
            if (!cells[static_cast<size_t>(cy) * cellColumns + cx]) {
                ++cx;
                continue;
            }
            const int start = cx;
            while (cx < cellColumns && cells[static_cast<size_t>(cy) * cellColumns + cx])
                ++cx;
            rects.emplace_back(start * kCell, top, std::min(cx * kCell, canvas_.width()) - start * kCell, height);
        }
    }
    QRegion region;
    region.setRects(rects.data(), static_cast<int>(rects.size()));
    return region;
}

QRect FireworksLayer::bounds() const {
    QRectF box;
    const double unit = static_cast<double>(kTile) / ratio_;  // a tile's side in units
    if (!drawn_.empty()) {
        int left = columns_, top = rows_, right = -1, bottom = -1;
        for (int index : drawn_) {
            left = std::min(left, index % columns_);
            right = std::max(right, index % columns_);
            top = std::min(top, index / columns_);
            bottom = std::max(bottom, index / columns_);
        }
        box = QRectF(left * unit, top * unit, (right - left + 1) * unit, (bottom - top + 1) * unit);
    }
    for (const QRectF& r : included_)
        box |= r;
    return box.toAlignedRect().intersected(QRect(QPoint(0, 0), canvas_));
}

}  // namespace quillaro
