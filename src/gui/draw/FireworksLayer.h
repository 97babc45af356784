#pragma once
// The trails of one fireworks frame before they go onto the stage:
// transparent premultiplied ARGB pixels of the canvas at device pixels, kept
// only for the tiles of kTile x kTile pixels that something was drawn on.
//
// Through QPainter every row of a wide slanting line is a span of its own,
// set up and blended into the screen's large image one at a time, for a few
// thousand trail segments a frame. Here the segments are drawn by plain
// loops into the tiles, which lie side by side in memory in the order first
// drawn on, and the tiles go onto the stage a run of tiles at a time, so
// that each row of the screen is visited once for all the trails crossing
// it.
#include <QImage>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QRegion>
#include <QSize>
#include <cstdint>
#include <memory>
#include <vector>

class QPainter;

namespace quillaro {

class FireworksLayer {
public:
    static constexpr int kTileShift = 4;
    static constexpr int kTile = 1 << kTileShift;  // device pixels
    // The cells of area(), in canvas units.
    static constexpr int kCell = 32;

    // canvas: in units; pixelRatio: device pixels a unit.
    FireworksLayer(QSize canvas, double pixelRatio);

    // Takes back everything drawn.
    void clear();
    // A line with flat ends from a to b (canvas units), `width` units wide,
    // without antialiasing, as QPainter draws one; colour premultiplied.
    void line(QPointF a, QPointF b, double width, QRgb colour);
    // Counts a rectangle (canvas units) that something else draws on in as
    // drawn for area() and bounds().
    void include(const QRectF& rect) { included_.push_back(rect); }

    // Draws what the layer holds with the painter, canvas top-left at its
    // origin, one canvas unit a painter unit.
    void paint(QPainter& painter) const;
    bool isEmpty() const { return drawn_.empty() && included_.empty(); }
    // The cells of kCell units that hold something drawn, clipped to the
    // canvas; and the smallest rectangle round everything drawn.
    QRegion area() const;
    QRect bounds() const;

private:
    uint32_t* tile(int index);
    // Calls act(first tile, tiles) for every run of touched tiles, row of
    // tiles after row of tiles.
    template <typename Act>
    void forEachRun(Act act) const;

    QSize canvas_;
    double ratio_;
    QSize pixels_;  // the canvas in device pixels
    int columns_ = 0, rows_ = 0;
    std::vector<int> slot_;         // per tile: where its pixels are in pool_, -1 for none
    std::vector<int> drawn_;        // the tiles drawn on
    std::vector<QRectF> included_;
    std::unique_ptr<uint32_t[]> pool_;  // kTile * kTile pixels a tile drawn on
    mutable QImage strip_;          // one run of tiles, put together for QPainter
};

}  // namespace quillaro
