// Draws the built-in pictures and synthesises the win chime.
//
//   QT_QPA_PLATFORM=offscreen make_assets <output folder>
//
// Writes wheel1..4.jpg, panel_icon.jpg, slot5..8.jpg and win.wav. The output
// is deterministic, so rerunning it on an unchanged generator leaves the
// committed assets/ byte-identical.
#include <QColor>
#include <QConicalGradient>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtEndian>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;
// Passed to every JPEG save, so each picture is encoded the same way on every run.
constexpr int kJpegQuality = 90;

double Rad(double deg) { return deg * kPi / 180.0; }

// Screen y points down, so angles grow clockwise: 0 degrees is +x and 90 degrees is straight down
// from the centre.
QPointF Polar(QPointF centre, double radius, double deg) {
    return centre + QPointF(radius * std::cos(Rad(deg)), radius * std::sin(Rad(deg)));
}

// Converts to RGB32 first so the JPEG writer gets no alpha channel. On failure it prints the path
// and returns false, which main folds into its exit status.
bool SaveJpeg(const QImage& image, const QString& path) {
    if (!image.convertToFormat(QImage::Format_RGB32).save(path, "JPG", kJpegQuality)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------
// Wheels
//
// Everything below is laid out in the 500 x 500 space the main window shows the
// wheel in; the painter scales it up to the 914 x 914 picture.

constexpr int kWheelPixels = 914;
// The layout space everything below is written in. DrawWheel maps 500 units onto kWheelPixels,
// about 1.83 pixels per unit.
constexpr double kWheelSpace = 500.0;
const QPointF kWheelCentre(250.0, 250.0);

constexpr double kRimOuter = 250.0;
constexpr double kRimInner = 227.0;
// Midway across the rim tube, (227 + 250) / 2.
constexpr double kBulbRing = 238.5;
// The hub face radius. kHubRingOuter is the outer edge of the ring around it, and the dots sit
// between the two at (58 + 67) / 2 + 0.5 = 63.
constexpr double kHubRadius = 58.0;
constexpr double kHubRingOuter = 67.0;

// Top-left corners of the eight 106 x 65 prize slots that sit on the wheel.
constexpr std::array<QPointF, 8> kSlotCorners = {{
    {132, 69}, {260, 55}, {334, 172}, {347, 268}, {260, 366}, {135, 379}, {60, 264}, {42, 172}}};
constexpr QSizeF kSlotSize(106, 65);

// Angle (degrees, clockwise from +x, screen coordinates) of each slot's centre,
// unwrapped so the sequence increases going round the wheel.
std::array<double, 8> SlotAngles() {
    std::array<double, 8> angles{};
    for (size_t i = 0; i < angles.size(); ++i) {
        // The angle is taken at each slot's centre, its corner plus half its size. For slot 0 at
        // (132, 69) that is (185, 101.5), which atan2 puts at about -113.6 degrees, up and to the
        // left.
        const QPointF c = kSlotCorners[i] + QPointF(kSlotSize.width() / 2, kSlotSize.height() / 2);
        double a = std::atan2(c.y() - kWheelCentre.y(), c.x() - kWheelCentre.x()) * 180.0 / kPi;
        // atan2 returns -180..180, so any slot whose angle falls back to or below the previous one
        // gets whole turns added until it is larger.
        if (i > 0) {
            while (a <= angles[i - 1]) a += 360.0;
        }
        angles[i] = a;
    }
    return angles;
}

// Boundary i lies midway between slot i and slot i + 1 (the last one wraps).
std::array<double, 8> SectorBoundaries() {
    const auto a = SlotAngles();
    std::array<double, 8> b{};
    for (size_t i = 0; i < a.size(); ++i) {
        // The last boundary pairs the last slot with the first one taken a turn further, so it
        // lies just past the last slot rather than behind the first.
        const double next = (i + 1 < a.size()) ? a[i + 1] : a[0] + 360.0;
        b[i] = (a[i] + next) / 2.0;
    }
    return b;
}

// What sits round the hub.
enum class HubShape {
    Plain,   // a ring of dots
    Flower,  // the ring of dots inside a ring of petals
};

// One wheel's look: its colours and shapes. The four built-in wheels are the
// rows of kWheelStyles, all drawn by DrawWheel.
struct WheelStyle {
    std::vector<QColor> sectors;     // cycled round the wheel; sector i sits under slot i + 1
    double sectorLift;               // how much lighter the inner part of a sector is
    QColor background;               // outside the circle (clipped away on screen)
    QColor rimDark, rimMid, rimLight;
    QColor trim;                     // dividers, rim edges, studs
    QColor trimShade;
    std::array<QColor, 3> bulbs;     // cycled round the rim
    QColor hubCentre, hubMid, hubEdge;
    QColor hubRing, hubRingShade;
    HubShape hub = HubShape::Plain;
    QColor petal = {};               // the petals of a Flower hub
};

QPainterPath SectorPath(double from, double to, double inner, double outer) {
    QPainterPath path;
    // Builds an annular wedge as a polygon: out along the outer arc from `from` to `to`, then back
    // along the inner arc. It uses about two segments per degree and never fewer than 8, so a 45
    // degree sector gets 90. With inner 0 the inner arc collapses to the centre, giving a pie
    // slice.
    const int steps = std::max(8, int((to - from) * 2));
    path.moveTo(Polar(kWheelCentre, inner, from));
    for (int s = 0; s <= steps; ++s) path.lineTo(Polar(kWheelCentre, outer, from + (to - from) * s / steps));
    for (int s = steps; s >= 0; --s) path.lineTo(Polar(kWheelCentre, inner, from + (to - from) * s / steps));
    path.closeSubpath();
    return path;
}

void DrawDisc(QPainter& p, QPointF c, double r, const QBrush& brush) {
    p.setPen(Qt::NoPen);
    p.setBrush(brush);
    p.drawEllipse(c, r, r);
}

void DrawStar(QPainter& p, QPointF c, double outer, double inner, int points, double rotDeg,
              const QBrush& brush) {
    // Alternates outer and inner radii over 2 × points vertices spaced 180 / points degrees apart.
    // The -90 offset puts the first tip straight up before rotDeg turns it.
    QPainterPath path;
    for (int i = 0; i < points * 2; ++i) {
        const double r = (i % 2 == 0) ? outer : inner;
        const QPointF pt = Polar(c, r, rotDeg - 90.0 + i * 180.0 / points);
        i == 0 ? path.moveTo(pt) : path.lineTo(pt);
    }
    path.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(brush);
    p.drawPath(path);
}

void DrawRim(QPainter& p, const WheelStyle& st) {
    // A rounded tube: dark at both edges, light along the middle.
    QRadialGradient tube(kWheelCentre, kRimOuter);
    // Gradient stops are fractions of kRimOuter, so 227 / 250 = 0.908 marks the rim's inner edge.
    // The stops just either side of it make the dark edge, and the light band lands at 0.954.
    const double in = kRimInner / kRimOuter;
    tube.setColorAt(in - 0.01, st.rimDark);
    tube.setColorAt(in + 0.02, st.rimMid);
    tube.setColorAt((in + 1.0) / 2.0, st.rimLight);
    tube.setColorAt(0.985, st.rimMid);
    tube.setColorAt(1.0, st.rimDark);
    DrawDisc(p, kWheelCentre, kRimOuter, tube);

    // A soft sheen from the upper left.
    QConicalGradient sheen(kWheelCentre, 135);
    sheen.setColorAt(0.0, QColor(255, 255, 255, 70));
    sheen.setColorAt(0.25, QColor(255, 255, 255, 0));
    sheen.setColorAt(0.5, QColor(0, 0, 0, 40));
    sheen.setColorAt(0.75, QColor(255, 255, 255, 0));
    sheen.setColorAt(1.0, QColor(255, 255, 255, 70));
    // Two nested ellipses in one path fill as a ring under QPainterPath's default odd-even rule,
    // so the sheen covers only the rim and not the sectors.
    QPainterPath ring;
    ring.addEllipse(kWheelCentre, kRimOuter, kRimOuter);
    ring.addEllipse(kWheelCentre, kRimInner, kRimInner);
    p.setPen(Qt::NoPen);
    p.setBrush(sheen);
    p.drawPath(ring);

    p.setBrush(Qt::NoBrush);
    // A bright trim line just outside the rim's inner edge and a thin shade line just inside it
    // give the edge a raised look.
    p.setPen(QPen(st.trim, 2.2));
    p.drawEllipse(kWheelCentre, kRimInner + 1.0, kRimInner + 1.0);
    p.setPen(QPen(st.trimShade, 1.0));
    p.drawEllipse(kWheelCentre, kRimInner - 0.6, kRimInner - 0.6);
}

void DrawBulbs(QPainter& p, const WheelStyle& st) {
    constexpr int kBulbs = 28;
    for (int i = 0; i < kBulbs; ++i) {
        // Bulbs start straight up at -90 degrees and are 360 / 28, about 12.9 degrees, apart.
        // Their colours cycle through the style's three.
        const QPointF c = Polar(kWheelCentre, kBulbRing, -90.0 + 360.0 * i / kBulbs);
        const QColor col = st.bulbs[i % st.bulbs.size()];

        // The glow goes down first and reaches past the socket. The socket and the bulb are then
        // drawn over its middle.
        QRadialGradient glow(c, 12.0);
        QColor g0 = col;
        g0.setAlpha(150);
        QColor g1 = col;
        g1.setAlpha(0);
        glow.setColorAt(0.0, g0);
        glow.setColorAt(0.45, g0);
        glow.setColorAt(1.0, g1);
        DrawDisc(p, c, 12.0, glow);

        // Socket, then the bulb with a hot white core.
        DrawDisc(p, c, 6.8, st.trimShade);
        QRadialGradient bulb(c + QPointF(-1.6, -1.8), 6.0);
        bulb.setColorAt(0.0, Qt::white);
        bulb.setColorAt(0.35, col.lighter(130));
        bulb.setColorAt(0.85, col);
        bulb.setColorAt(1.0, col.darker(140));
        DrawDisc(p, c, 5.6, bulb);
    }
}

void DrawSectors(QPainter& p, const WheelStyle& st) {
    const auto b = SectorBoundaries();
    for (size_t i = 0; i < b.size(); ++i) {
        // Sector i runs from boundary i - 1 to boundary i, so it holds the i-th slot. Sector 0
        // starts from the last boundary moved back a turn, which keeps `from` below `to`.
        const double from = (i == 0) ? b[b.size() - 1] - 360.0 : b[i - 1];
        const double to = b[i];
        const QColor base = st.sectors[i % st.sectors.size()];
        QRadialGradient fill(kWheelCentre, kRimInner);
        // With sectorLift 0.25 the centre is lighter(125), the 0.35 stop is lighter(112), and the
        // colour darkens to darker(125) at the rim.
        fill.setColorAt(0.0, base.lighter(int(100 + st.sectorLift * 100)));
        fill.setColorAt(0.35, base.lighter(int(100 + st.sectorLift * 50)));
        fill.setColorAt(0.8, base);
        fill.setColorAt(1.0, base.darker(125));
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawPath(SectorPath(from, to, 0.0, kRimInner));

        // Each sector gets a faint fan of rays from the hub, for a little texture.
        const double width = to - from;
        const int rays = 5;
        for (int r = 0; r < rays; ++r) {
            // Each ray is a thin wedge a third of a fifth of the sector wide, centred in its
            // fifth. For a 45 degree sector the rays are 3 degrees wide and centred 4.5, 13.5,
            // 22.5, 31.5 and 40.5 degrees in. They run from the hub ring out to 4 units short of
            // the rim.
            const double a0 = from + width * (r + 0.5) / rays - width / (rays * 6.0);
            const double a1 = a0 + width / (rays * 3.0);
            p.setBrush(QColor(255, 255, 255, 16));
            p.drawPath(SectorPath(a0, a1, kHubRingOuter, kRimInner - 4));
        }
    }

    // Shade near the rim so the sectors look set into it.
    QRadialGradient inset(kWheelCentre, kRimInner);
    // Transparent over the inner 82 percent, so only the outer band darkens.
    inset.setColorAt(0.82, QColor(0, 0, 0, 0));
    inset.setColorAt(1.0, QColor(0, 0, 0, 70));
    DrawDisc(p, kWheelCentre, kRimInner, inset);

    // Dividers with a stud near the rim and a small diamond near the hub.
    for (double a : b) {
        const QPointF in = Polar(kWheelCentre, kHubRingOuter, a);
        const QPointF out = Polar(kWheelCentre, kRimInner, a);
        // Each divider is drawn three times: an offset translucent shadow, the trim line, and then
        // a thin lighter line along its middle.
        p.setPen(QPen(QColor(0, 0, 0, 70), 4.8, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(in + QPointF(1.2, 1.2), out + QPointF(1.2, 1.2));
        p.setPen(QPen(st.trim, 3.0, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(in, out);
        p.setPen(QPen(st.trim.lighter(135), 1.0));
        p.drawLine(in, out);

        const QPointF stud = Polar(kWheelCentre, kRimInner - 13.0, a);
        DrawDisc(p, stud + QPointF(0.8, 1.0), 5.0, QColor(0, 0, 0, 80));
        QRadialGradient sg(stud + QPointF(-1.5, -1.5), 5.0);
        sg.setColorAt(0.0, Qt::white);
        sg.setColorAt(0.4, st.trim.lighter(120));
        sg.setColorAt(1.0, st.trimShade);
        DrawDisc(p, stud, 4.6, sg);

        // DrawStar points its first tip at rotDeg - 90, which is a here, so one tip of the diamond
        // lies along the divider.
        DrawStar(p, Polar(kWheelCentre, 86.0, a), 7.0, 2.6, 4, a + 90.0, st.trim.lighter(110));
    }
}

// Drawn in layers from the bottom up: shadow, petals for a Flower hub, the conical ring, the dots,
// a shade disc and the face. Each later disc covers the inner ends of the petals and of the
// dividers drawn before.
void DrawHub(QPainter& p, const WheelStyle& st) {
    // Soft shadow under the hub.
    QRadialGradient shadow(kWheelCentre + QPointF(2, 3), kHubRingOuter + 14);
    shadow.setColorAt(0.75, QColor(0, 0, 0, 110));
    shadow.setColorAt(1.0, QColor(0, 0, 0, 0));
    DrawDisc(p, kWheelCentre + QPointF(2, 3), kHubRingOuter + 14, shadow);

    if (st.hub == HubShape::Flower) {
        constexpr int kPetals = 14;
        for (int i = 0; i < kPetals; ++i) {
            // Petals are 360 / 14 degrees apart and turned a further quarter of that spacing.
            const double a = 360.0 * i / kPetals + 90.0 / kPetals;
            p.save();
            p.translate(kWheelCentre);
            p.rotate(a);
            QLinearGradient pg(QPointF(kHubRadius, 0), QPointF(kHubRingOuter + 20, 0));
            pg.setColorAt(0.0, st.petal.darker(115));
            pg.setColorAt(1.0, st.petal.lighter(125));
            p.setPen(QPen(st.petal.darker(140), 1.0));
            p.setBrush(pg);
            // Centred 71 units out and 17 units long, each petal spans about 54 to 88. Its inner
            // half goes under the ring drawn next.
            p.drawEllipse(QPointF(kHubRingOuter + 4, 0), 17.0, 9.0);
            p.restore();
        }
    }

    QConicalGradient ring(kWheelCentre, 45);
    ring.setColorAt(0.0, st.hubRing.lighter(150));
    ring.setColorAt(0.25, st.hubRing);
    ring.setColorAt(0.5, st.hubRingShade);
    ring.setColorAt(0.75, st.hubRing);
    ring.setColorAt(1.0, st.hubRing.lighter(150));
    DrawDisc(p, kWheelCentre, kHubRingOuter, ring);

    constexpr int kDots = 20;
    for (int i = 0; i < kDots; ++i) {
        const QPointF c = Polar(kWheelCentre, (kHubRadius + kHubRingOuter) / 2.0 + 0.5, 360.0 * i / kDots);
        DrawDisc(p, c, 1.7, QColor(255, 255, 255, 220));
    }

    // This disc is 1.2 units wider than the face drawn over it, which leaves a thin dark outline
    // round the face.
    DrawDisc(p, kWheelCentre, kHubRadius + 1.2, st.hubRingShade);
    // Stays light almost to the edge so the red start/stop label on top reads.
    QRadialGradient hub(kWheelCentre + QPointF(-14, -16), kHubRadius * 1.25);
    hub.setColorAt(0.0, st.hubCentre);
    hub.setColorAt(0.6, st.hubMid);
    hub.setColorAt(1.0, st.hubEdge);
    DrawDisc(p, kWheelCentre, kHubRadius, hub);
}

void DrawGloss(QPainter& p) {
    // The highlight sits at a fixed point up and to the left for every style, and is kept within
    // the sector area.
    QRadialGradient gloss(QPointF(175, 140), 260);
    gloss.setColorAt(0.0, QColor(255, 255, 255, 46));
    gloss.setColorAt(0.55, QColor(255, 255, 255, 10));
    gloss.setColorAt(1.0, QColor(255, 255, 255, 0));
    DrawDisc(p, kWheelCentre, kRimInner, gloss);
}

// The order matters. The rim is drawn as a full disc, the sectors cover its middle, the gloss lies
// over the sectors, then the bulbs go on the rim and the hub on top. The background fill shows
// only in the corners outside the rim.
QImage DrawWheel(const WheelStyle& st) {
    QImage img(kWheelPixels, kWheelPixels, QImage::Format_RGB32);
    img.fill(st.background);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(kWheelPixels / kWheelSpace, kWheelPixels / kWheelSpace);
    DrawRim(p, st);
    DrawSectors(p, st);
    DrawGloss(p);
    DrawBulbs(p, st);
    DrawHub(p, st);
    return img;
}

// wheel1.jpg .. wheel4.jpg, in order.
const std::array<WheelStyle, 4> kWheelStyles = {{
    // Classic red and gold.
    {.sectors = {0xd8161f, 0xf5b324},
     .sectorLift = 0.25,
     .background = 0x4a0508,
     .rimDark = 0x4a0508, .rimMid = 0x8e0e14, .rimLight = 0xc72a2a,
     .trim = 0xffd35a, .trimShade = 0xa06a10,
     .bulbs = {0xffe27a, 0xfff4d0, 0xffe27a},
     .hubCentre = 0xfffdf4, .hubMid = 0xfff3cf, .hubEdge = 0xf7d98a,
     .hubRing = 0xf0b52c, .hubRingShade = 0xa86d0c},
    // Rainbow candy colours.
    {.sectors = {0xff4f86, 0xff9a2e, 0xffd426, 0x5ccf4f, 0x22c3c9, 0x3d84f5, 0x9b5cf6, 0xf04fc8},
     .sectorLift = 0.2,
     .background = 0xe04a8a,
     .rimDark = 0xd9437f, .rimMid = 0xff7fb0, .rimLight = 0xffd6e7,
     .trim = 0xffffff, .trimShade = 0xc0487a,
     .bulbs = {0xfff36b, 0x7ff0ff, 0xff9af0},
     .hubCentre = 0xffffff, .hubMid = 0xfffaf0, .hubEdge = 0xffe6a8,
     .hubRing = 0xff8ab8, .hubRingShade = 0xc73f78},
    // Blue and silver.
    {.sectors = {0x163f96, 0x3a86e0},
     .sectorLift = 0.35,
     .background = 0x5b6878,
     .rimDark = 0x5b6878, .rimMid = 0xa9b6c6, .rimLight = 0xf2f6fb,
     .trim = 0xe6edf5, .trimShade = 0x6d7b8c,
     .bulbs = {0xffffff, 0xbfe4ff, 0xffffff},
     .hubCentre = 0xffffff, .hubMid = 0xf3f6fa, .hubEdge = 0xd3dce7,
     .hubRing = 0xc7d2df, .hubRingShade = 0x6d7b8c},
    // Green and orange with a flower hub.
    {.sectors = {0x3fae49, 0xff8c1a},
     .sectorLift = 0.25,
     .background = 0x1f5e25,
     .rimDark = 0x1f5e25, .rimMid = 0x3d8f3a, .rimLight = 0x8fd36a,
     .trim = 0xfff1b8, .trimShade = 0x2a6a24,
     .bulbs = {0xfff06a, 0xffb3d1, 0xffffff},
     .hubCentre = 0xfffef6, .hubMid = 0xfff8dc, .hubEdge = 0xffe9a6,
     .hubRing = 0xffd24a, .hubRingShade = 0xc98a12,
     .hub = HubShape::Flower, .petal = 0xff9cc2},
}};

// ---------------------------------------------------------------------------
// Settings panel icon: a gold gear on a light tile.

QImage DrawPanelIcon() {
    // Drawn at 384 x 360 and scaled down to 48 x 45 with smooth filtering.
    constexpr int kScale = 8;  // drawn large and scaled down for clean edges
    const QSize size(48, 45);
    QImage big(size * kScale, QImage::Format_RGB32);
    big.fill(QColor("#f7f3ea"));
    QPainter p(&big);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(kScale, kScale);

    const QPointF c(24, 22.5);
    QPainterPath gear;
    constexpr int kTeeth = 8;
    constexpr double kOuter = 18.5, kRoot = 14.0;
    // Each tooth adds six points: two on the root circle, two on the tip circle, two on the root
    // circle again. Tooth centres are 45 degrees apart starting at +x, and neighbouring teeth join
    // along the root circle into one closed outline.
    for (int i = 0; i < kTeeth; ++i) {
        const double a = 360.0 * i / kTeeth;
        const double half = 360.0 / kTeeth / 2.0;
        const QPointF pts[] = {Polar(c, kRoot, a - half * 0.95), Polar(c, kRoot, a - half * 0.55),
                               Polar(c, kOuter, a - half * 0.38), Polar(c, kOuter, a + half * 0.38),
                               Polar(c, kRoot, a + half * 0.55), Polar(c, kRoot, a + half * 0.95)};
        for (size_t k = 0; k < std::size(pts); ++k)
            (i == 0 && k == 0) ? gear.moveTo(pts[k]) : gear.lineTo(pts[k]);
    }
    gear.closeSubpath();
    QPainterPath hole;
    hole.addEllipse(c, 6.0, 6.0);
    // The hole is cut out of the path, so the shadow and the fill both leave it showing the tile.
    gear = gear.subtracted(hole);

    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 45));
    p.drawPath(gear.translated(0.8, 1.0));
    QLinearGradient metal(QPointF(8, 4), QPointF(40, 42));
    metal.setColorAt(0.0, QColor("#ffe08a"));
    metal.setColorAt(0.5, QColor("#f0a91e"));
    metal.setColorAt(1.0, QColor("#b8700a"));
    p.setPen(QPen(QColor("#8a5306"), 1.1));
    p.setBrush(metal);
    p.drawPath(gear);
    p.setPen(QPen(QColor(255, 255, 255, 150), 0.8));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, 10.0, 10.0);
    p.end();
    return big.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// ---------------------------------------------------------------------------
// Prize pictures, 500 x 250, bold shapes on a plain light background.

const QColor kPrizeBackground("#fffaf1");

QImage PrizeCanvas() {
    QImage img(500, 250, QImage::Format_RGB32);
    img.fill(kPrizeBackground);
    return img;
}

// Turns a round radial gradient into an ellipse by scaling y about c by ry / rx. For example, 130
// by 14 flattens it to about a tenth of its height. save and restore keep that scale out of later
// drawing.
void GroundShadow(QPainter& p, QPointF c, double rx, double ry) {
    QRadialGradient g(c, rx);
    g.setColorAt(0.0, QColor(0, 0, 0, 70));
    g.setColorAt(1.0, QColor(0, 0, 0, 0));
    p.save();
    p.translate(c);
    p.scale(1.0, ry / rx);
    p.translate(-c);
    DrawDisc(p, c, rx, g);
    p.restore();
}

void Sparkle(QPainter& p, QPointF c, double r, const QColor& col) {
    // A thin four-point star, its inner radius 22 percent of its reach.
    DrawStar(p, c, r, r * 0.22, 4, 0, col);
}

QImage DrawGift() {
    QImage img = PrizeCanvas();
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor outline("#6e0b0b");
    const QPen pen(outline, 4.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);

    // Shadow, then body, then the lid overlapping the body's top, then ribbon and bow over both.
    GroundShadow(p, QPointF(250, 232), 130, 14);

    // Box body.
    const QRectF body(158, 112, 184, 116);
    QLinearGradient bodyFill(body.topLeft(), body.topRight());
    bodyFill.setColorAt(0.0, QColor("#f23a3a"));
    bodyFill.setColorAt(0.7, QColor("#d71f26"));
    bodyFill.setColorAt(1.0, QColor("#a8121a"));
    p.setPen(pen);
    p.setBrush(bodyFill);
    p.drawRoundedRect(body, 6, 6);

    // Lid.
    const QRectF lid(144, 84, 212, 38);
    QLinearGradient lidFill(lid.topLeft(), lid.bottomLeft());
    lidFill.setColorAt(0.0, QColor("#ff5a50"));
    lidFill.setColorAt(1.0, QColor("#d41e26"));
    p.setBrush(lidFill);
    p.drawRoundedRect(lid, 6, 6);

    // Ribbon down the front.
    QLinearGradient gold(QPointF(230, 0), QPointF(270, 0));
    gold.setColorAt(0.0, QColor("#ffe07a"));
    gold.setColorAt(0.5, QColor("#ffc21a"));
    gold.setColorAt(1.0, QColor("#d99400"));
    p.setPen(QPen(QColor("#8a5a00"), 3.0));
    p.setBrush(gold);
    // The vertical strip, then the horizontal band over it, then the crossing square again, so the
    // vertical strip's outline shows on top of the band.
    p.drawRect(QRectF(232, 84, 36, 144));
    p.drawRect(QRectF(158, 150, 184, 26));
    p.drawRect(QRectF(232, 150, 36, 26));

    // Bow: two loops, two tails and a knot.
    p.setPen(QPen(QColor("#8a5a00"), 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath left;
    left.moveTo(250, 82);
    left.cubicTo(215, 20, 160, 40, 182, 78);
    left.cubicTo(192, 92, 230, 88, 250, 82);
    QPainterPath right;
    right.moveTo(250, 82);
    right.cubicTo(285, 20, 340, 40, 318, 78);
    right.cubicTo(308, 92, 270, 88, 250, 82);
    p.setBrush(gold);
    p.drawPath(left);
    p.drawPath(right);
    // The shadowed inside of each loop.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor("#c98600"));
    // Each loop is redrawn at about half size about a point inside it in a darker gold, which
    // gives the loop a hollow.
    for (const auto& [loop, centre] : {std::pair{left, QPointF(206, 64)}, std::pair{right, QPointF(294, 64)}}) {
        p.save();
        p.translate(centre);
        p.scale(0.52, 0.45);
        p.translate(-centre);
        p.drawPath(loop);
        p.restore();
    }
    p.setPen(QPen(QColor("#8a5a00"), 3.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor("#ffcf3a"));
    // The knot goes last, over the point where both loops start.
    p.drawRoundedRect(QRectF(236, 68, 28, 24), 8, 8);

    Sparkle(p, QPointF(110, 70), 16, QColor("#ffc21a"));
    Sparkle(p, QPointF(392, 58), 20, QColor("#ffc21a"));
    Sparkle(p, QPointF(410, 170), 12, QColor("#ff6b6b"));
    Sparkle(p, QPointF(92, 168), 11, QColor("#ff6b6b"));
    p.end();
    return img;
}

QImage DrawTelevision() {
    QImage img = PrizeCanvas();
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);

    GroundShadow(p, QPointF(250, 236), 110, 10);

    // Stand.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor("#3a3f4b"));
    p.drawRect(QRectF(238, 196, 24, 28));
    QLinearGradient base(QPointF(0, 222), QPointF(0, 234));
    base.setColorAt(0.0, QColor("#5a6170"));
    base.setColorAt(1.0, QColor("#2a2e37"));
    p.setBrush(base);
    p.drawRoundedRect(QRectF(180, 222, 140, 12), 6, 6);

    // Cabinet.
    const QRectF frame(88, 18, 324, 186);
    QLinearGradient cab(frame.topLeft(), frame.bottomLeft());
    cab.setColorAt(0.0, QColor("#4a5060"));
    cab.setColorAt(1.0, QColor("#1e2129"));
    p.setPen(QPen(QColor("#111318"), 3.0));
    p.setBrush(cab);
    p.drawRoundedRect(frame, 14, 14);

    // Picture: sky, sun, hills.
    const QRectF screen = frame.adjusted(13, 13, -13, -22);
    // The clip keeps sky, sun, hills and glare inside the rounded screen. restore drops it again
    // before the light and strip are drawn on the cabinet.
    p.save();
    QPainterPath clip;
    clip.addRoundedRect(screen, 5, 5);
    p.setClipPath(clip);
    QLinearGradient sky(screen.topLeft(), screen.bottomLeft());
    sky.setColorAt(0.0, QColor("#2f8ff0"));
    sky.setColorAt(0.7, QColor("#9fdcff"));
    p.fillRect(screen, sky);
    QRadialGradient sun(QPointF(330, 70), 34);
    sun.setColorAt(0.0, QColor("#fff7b0"));
    sun.setColorAt(0.6, QColor("#ffd22e"));
    sun.setColorAt(1.0, QColor(255, 190, 30, 0));
    DrawDisc(p, QPointF(330, 70), 34, sun);
    DrawDisc(p, QPointF(160, 62), 13, QColor(255, 255, 255, 230));
    DrawDisc(p, QPointF(178, 56), 16, QColor(255, 255, 255, 230));
    DrawDisc(p, QPointF(198, 63), 12, QColor(255, 255, 255, 230));
    QPainterPath far;
    far.moveTo(screen.left(), 150);
    far.cubicTo(170, 100, 230, 110, 290, 140);
    far.cubicTo(340, 118, 380, 112, screen.right(), 128);
    far.lineTo(screen.bottomRight());
    far.lineTo(screen.bottomLeft());
    p.setPen(Qt::NoPen);
    p.setBrush(QColor("#3fae49"));
    p.drawPath(far);
    QPainterPath near;
    near.moveTo(screen.left(), 170);
    near.cubicTo(200, 140, 300, 150, screen.right(), 162);
    near.lineTo(screen.bottomRight());
    near.lineTo(screen.bottomLeft());
    p.setBrush(QColor("#2a8a3a"));
    p.drawPath(near);
    // Glass reflection.
    QPainterPath glare;
    glare.moveTo(screen.left(), screen.top());
    glare.lineTo(screen.left() + 120, screen.top());
    glare.lineTo(screen.left() + 40, screen.bottom());
    glare.lineTo(screen.left(), screen.bottom());
    p.setBrush(QColor(255, 255, 255, 40));
    p.drawPath(glare);
    p.restore();

    // Power light and maker strip.
    DrawDisc(p, QPointF(392, 193), 3.5, QColor("#49e36b"));
    p.setBrush(QColor("#6a7282"));
    p.drawRoundedRect(QRectF(232, 190, 36, 6), 3, 3);

    Sparkle(p, QPointF(52, 60), 16, QColor("#ffc21a"));
    Sparkle(p, QPointF(450, 150), 14, QColor("#ffc21a"));
    Sparkle(p, QPointF(60, 180), 10, QColor("#3a86e0"));
    p.end();
    return img;
}

void BikeWheel(QPainter& p, QPointF c, double r) {
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor("#9aa3ad"), 1.6));
    // 16 spokes 22.5 degrees apart, offset 5 degrees. They stop 6 units short of the rim. The
    // tyre's 10-wide pen, drawn last, covers their ends.
    for (int i = 0; i < 16; ++i) p.drawLine(c, Polar(c, r - 6, i * 22.5 + 5));
    p.setPen(QPen(QColor("#c9d0d8"), 4.0));
    p.drawEllipse(c, r - 7, r - 7);
    p.setPen(QPen(QColor("#22272e"), 10.0));
    p.drawEllipse(c, r, r);
    DrawDisc(p, c, 7, QColor("#5b636d"));
    DrawDisc(p, c, 3, QColor("#c9d0d8"));
}

QImage DrawBicycle() {
    QImage img = PrizeCanvas();
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);

    const QPointF rear(145, 160), front(357, 160), crank(240, 165);
    const QPointF seatTop(212, 78), headTop(330, 82), headLow(336, 104);
    GroundShadow(p, QPointF(251, 232), 190, 10);
    BikeWheel(p, rear, 66);
    BikeWheel(p, front, 66);

    const QColor frame("#e8262e");
    const QPen tube(frame, 11.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    const QPen edge(QColor("#8e0e14"), 15.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    // The six frame tubes are drawn twice: first with the 15-wide dark pen, then with the 11-wide
    // red one, which leaves a 2-unit dark edge on each side. The fork gets its dark edge between
    // the two passes and its silver core after them, so it sits over the frame at headLow.
    const std::array<std::pair<QPointF, QPointF>, 6> tubes = {{
        {rear, crank}, {rear, seatTop + QPointF(4, 12)}, {crank, seatTop}, {seatTop + QPointF(4, 8), headTop},
        {crank, headLow}, {headTop, headLow}}};
    p.setPen(edge);
    for (const auto& [a, b] : tubes) p.drawLine(a, b);
    p.setPen(QPen(QColor("#8e0e14"), 11.0, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(headLow, front);
    p.setPen(tube);
    for (const auto& [a, b] : tubes) p.drawLine(a, b);
    p.setPen(QPen(QColor("#b8c0c8"), 7.0, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(headLow, front);
    p.setPen(QPen(QColor(255, 255, 255, 110), 3.0, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(seatTop + QPointF(6, 5), headTop + QPointF(-4, -3));

    // Seat post and saddle.
    p.setPen(QPen(QColor("#5b636d"), 6.0, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(seatTop, seatTop + QPointF(-4, -16));
    QPainterPath saddle;
    saddle.moveTo(180, 58);
    saddle.cubicTo(190, 48, 225, 52, 236, 58);
    saddle.cubicTo(226, 68, 190, 68, 180, 58);
    p.setPen(QPen(QColor("#111318"), 2.0));
    p.setBrush(QColor("#2b2f3a"));
    p.drawPath(saddle);

    // Stem and handlebar.
    p.setPen(QPen(QColor("#5b636d"), 6.0, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(headTop, headTop + QPointF(-4, -20));
    p.setPen(QPen(QColor("#5b636d"), 6.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath bar;
    bar.moveTo(headTop + QPointF(-4, -20));
    bar.cubicTo(headTop + QPointF(20, -26), headTop + QPointF(34, -20), headTop + QPointF(30, -6));
    p.setBrush(Qt::NoBrush);
    p.drawPath(bar);
    p.setPen(QPen(QColor("#111318"), 9.0, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(headTop + QPointF(31, -12), headTop + QPointF(29, -2));

    // Chainring, chain and pedals.
    p.setPen(QPen(QColor("#5b636d"), 2.5, Qt::DotLine));
    // Two dotted lines join the top and bottom of the chainring to the rear hub as the chain.
    p.drawLine(crank + QPointF(0, -15), rear + QPointF(0, -6));
    p.drawLine(crank + QPointF(0, 15), rear + QPointF(0, 6));
    p.setPen(QPen(QColor("#3a3f4b"), 3.0));
    p.setBrush(QColor("#c9d0d8"));
    p.drawEllipse(crank, 16, 16);
    p.setPen(QPen(QColor("#3a3f4b"), 6.0, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(crank, crank + QPointF(14, 22));
    p.drawLine(crank, crank + QPointF(-14, -22));
    p.setPen(QPen(QColor("#111318"), 6.0, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(crank + QPointF(5, 22), crank + QPointF(23, 22));
    p.drawLine(crank + QPointF(-23, -22), crank + QPointF(-5, -22));

    Sparkle(p, QPointF(56, 48), 15, QColor("#ffc21a"));
    Sparkle(p, QPointF(452, 50), 18, QColor("#ffc21a"));
    Sparkle(p, QPointF(460, 200), 10, QColor("#ff6b6b"));
    p.end();
    return img;
}

// Draws in local coordinates centred on the envelope, rotated and shrunk to 0.93. save and restore
// keep each envelope's transform out of the next drawing.
void RedEnvelope(QPainter& p, QPointF centre, double angle, bool withCharacter) {
    p.save();
    p.translate(centre);
    p.rotate(angle);
    p.scale(0.93, 0.93);
    const QRectF env(-72, -100, 144, 200);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 50));
    p.drawRoundedRect(env.translated(5, 6), 10, 10);

    QLinearGradient fill(env.topLeft(), env.bottomRight());
    fill.setColorAt(0.0, QColor("#f2333b"));
    fill.setColorAt(1.0, QColor("#b3121b"));
    p.setPen(QPen(QColor("#7a0a10"), 3.0));
    p.setBrush(fill);
    p.drawRoundedRect(env, 10, 10);

    // Gold inner border.
    p.setPen(QPen(QColor("#ffcc4a"), 2.0));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(env.adjusted(9, 9, -9, -9), 6, 6);

    // Flap.
    QPainterPath flap;
    flap.moveTo(env.left(), env.top() + 10);
    flap.quadTo(env.left(), env.top(), env.left() + 10, env.top());
    flap.lineTo(env.right() - 10, env.top());
    flap.quadTo(env.right(), env.top(), env.right(), env.top() + 10);
    flap.lineTo(env.right(), env.top() + 44);
    // The flap's lower edge is a quadratic curve from side to side. With its control point 104
    // below the top and its ends at 44, its middle dips to 0.25·44 + 0.5·104 + 0.25·44 = 74 below
    // the top.
    flap.quadTo(0, env.top() + 104, env.left(), env.top() + 44);
    flap.closeSubpath();
    QLinearGradient flapFill(QPointF(0, env.top()), QPointF(0, env.top() + 80));
    flapFill.setColorAt(0.0, QColor("#d81f28"));
    flapFill.setColorAt(1.0, QColor("#a50f17"));
    p.setPen(QPen(QColor("#ffcc4a"), 2.5));
    p.setBrush(flapFill);
    p.drawPath(flap);

    // Clasp.
    QRadialGradient clasp(QPointF(-4, -30), 20);
    clasp.setColorAt(0.0, QColor("#fff0b0"));
    clasp.setColorAt(0.6, QColor("#ffc21a"));
    clasp.setColorAt(1.0, QColor("#c98a00"));
    p.setPen(QPen(QColor("#8a5a00"), 2.0));
    p.setBrush(clasp);
    p.drawEllipse(QPointF(0, -27), 17, 17);

    // Only the right-hand envelope carries the character. It is drawn twice: a translucent dark
    // copy offset by (2, 3) as a shadow, then the gold one.
    if (withCharacter) {
        QFont font(QStringLiteral("Noto Serif CJK SC"));
        font.setPixelSize(74);
        font.setWeight(QFont::Black);
        p.setFont(font);
        const QRectF box(-60, -2, 120, 92);
        p.setPen(QColor(90, 0, 0, 140));
        p.drawText(box.translated(2, 3), Qt::AlignCenter, QStringLiteral("福"));
        p.setPen(QColor("#ffd24a"));
        p.drawText(box, Qt::AlignCenter, QStringLiteral("福"));
    }
    p.restore();
}

void GoldCoin(QPainter& p, QPointF c, double r) {
    QRadialGradient g(c + QPointF(-r * 0.3, -r * 0.3), r * 1.2);
    g.setColorAt(0.0, QColor("#fff1a8"));
    g.setColorAt(0.5, QColor("#ffc21a"));
    g.setColorAt(1.0, QColor("#b87800"));
    p.setPen(QPen(QColor("#8a5a00"), 2.0));
    p.setBrush(g);
    p.drawEllipse(c, r, r);
    p.setPen(QPen(QColor("#a86d00"), 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, r * 0.75, r * 0.75);
    // The square hole is filled with the canvas colour so it reads as a hole through the coin.
    p.setBrush(kPrizeBackground);
    p.setPen(QPen(QColor("#8a5a00"), 2.0));
    p.drawRect(QRectF(c.x() - r * 0.22, c.y() - r * 0.22, r * 0.44, r * 0.44));
}

QImage DrawRedEnvelope() {
    QImage img = PrizeCanvas();
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    GroundShadow(p, QPointF(250, 236), 150, 10);
    // The tilted left envelope goes first, so the right one with the character overlaps it.
    RedEnvelope(p, QPointF(207, 118), -12, false);
    RedEnvelope(p, QPointF(277, 121), 8, true);
    GoldCoin(p, QPointF(96, 196), 26);
    GoldCoin(p, QPointF(130, 214), 20);
    GoldCoin(p, QPointF(404, 204), 24);
    Sparkle(p, QPointF(80, 70), 16, QColor("#ffc21a"));
    Sparkle(p, QPointF(420, 64), 20, QColor("#ffc21a"));
    Sparkle(p, QPointF(448, 140), 10, QColor("#ff6b6b"));
    p.end();
    return img;
}

// ---------------------------------------------------------------------------
// Win chime: a rising major arpeggio of bell tones, then a bright chord.

constexpr int kSampleRate = 44100;
constexpr int kChannels = 2;
constexpr int kChimeFrames = 71296;
constexpr double kChimePeak = 0.7079;  // -3 dBFS

struct Partial {
    // ratio multiplies the note's frequency, and gain weights that partial in the bell sum.
    double ratio, gain, decay;  // decay: seconds per 1/e
};

// Struck-bell spectrum: a strong fundamental, its octave and a few slightly
// stretched upper partials that die away quickly.
constexpr std::array<Partial, 5> kBell = {{
    {1.0, 1.0, 0.55}, {2.0, 0.45, 0.35}, {3.01, 0.22, 0.22}, {4.17, 0.12, 0.14}, {5.43, 0.06, 0.09}}};

struct Note {
    // start is in seconds from the beginning of the chime.
    double start, freq, gain, pan;  // pan -1 left .. +1 right
};

// Each note sums the bell partials plus a detuned twin, shaped by a raised-cosine attack and
// panned into both channels. The whole mix then gets a raised-cosine fade over its last 120 ms and
// is scaled so its loudest sample reaches kChimePeak of full scale.
std::vector<int16_t> SynthesiseChime() {
    const double c6 = 1046.50, e6 = 1318.51, g6 = 1567.98, c7 = 2093.00;
    const std::vector<Note> notes = {
        {0.000, c6, 0.80, -0.35}, {0.095, e6, 0.80, -0.15}, {0.190, g6, 0.80, 0.10},
        {0.285, c7, 0.90, 0.30},
        // closing chord, a touch softer, spread across the stereo field
        {0.420, c6, 0.45, -0.30}, {0.420, e6, 0.40, 0.00}, {0.420, g6, 0.40, 0.25}, {0.425, c7, 0.55, 0.10}};

    constexpr double kAttack = 0.004;
    constexpr double kFadeOut = 0.12;
    const double total = double(kChimeFrames) / kSampleRate;
    std::vector<double> left(kChimeFrames, 0.0), right(kChimeFrames, 0.0);
    for (const Note& n : notes) {
        // Pan -1 gives angle 0, so all of the note goes left. Pan 0 gives 45 degrees, so each side
        // gets about 0.707. The squares of the two gains always add to 1.
        const double panAngle = (n.pan + 1.0) * kPi / 4.0;  // equal-power pan
        const double gl = std::cos(panAngle), gr = std::sin(panAngle);
        // Start times round to whole samples: 0.095 s is 4189.5 samples and rounds to 4190.
        const int first = int(std::lround(n.start * kSampleRate));
        // Every note keeps ringing, decaying, until the end of the buffer, so notes overlap and
        // add.
        for (int i = first; i < kChimeFrames; ++i) {
            const double t = double(i - first) / kSampleRate;
            double v = 0.0;
            for (const Partial& pt : kBell)
                v += pt.gain * std::exp(-t / pt.decay) * std::sin(2.0 * kPi * n.freq * pt.ratio * t);
            // A faint twin of the fundamental a couple of hertz off gives the slow
            // beating of a real bell.
            v += 0.25 * std::exp(-t / kBell[0].decay) * std::sin(2.0 * kPi * (n.freq + 2.3) * t + 1.0);
            // The gain rises from 0 to 1 over the 4 ms attack, about 176 samples, with no click at
            // the onset.
            const double attack = t < kAttack ? 0.5 - 0.5 * std::cos(kPi * t / kAttack) : 1.0;
            v *= n.gain * attack;
            left[i] += v * gl;
            right[i] += v * gr;
        }
    }
    double peak = 0.0;
    for (int i = 0; i < kChimeFrames; ++i) {
        const double t = double(i) / kSampleRate;
        const double tail = total - t;
        // The same raised-cosine curve, run on the time left, brings the end down to silence.
        const double fade = tail < kFadeOut ? 0.5 - 0.5 * std::cos(kPi * tail / kFadeOut) : 1.0;
        left[i] *= fade;
        right[i] *= fade;
        peak = std::max({peak, std::abs(left[i]), std::abs(right[i])});
    }
    // Scaling by the measured peak puts the loudest sample at about 0.7079 × 32767 ≈ 23196, well
    // inside the int16 range.
    const double scale = kChimePeak * 32767.0 / peak;
    std::vector<int16_t> pcm(size_t(kChimeFrames) * kChannels);
    for (int i = 0; i < kChimeFrames; ++i) {
        // The samples are interleaved, left then right, for each frame.
        pcm[size_t(i) * 2] = int16_t(std::lround(left[i] * scale));
        pcm[size_t(i) * 2 + 1] = int16_t(std::lround(right[i] * scale));
    }
    return pcm;
}

// Writes a 44-byte WAV header followed by the samples. The RIFF size is 36 plus the data bytes.
// The fmt chunk is 16 bytes of PCM format 1, with a byte rate of 44100 × 2 × 2 = 176400, a block
// align of 4 and 16 bits per sample.
bool WriteWav(const QString& path, const std::vector<int16_t>& pcm) {
    const quint32 dataBytes = quint32(pcm.size() * sizeof(int16_t));
    QByteArray out;
    auto u32 = [&](quint32 v) {
        char b[4];
        qToLittleEndian(v, b);
        out.append(b, 4);
    };
    auto u16 = [&](quint16 v) {
        char b[2];
        qToLittleEndian(v, b);
        out.append(b, 2);
    };
    out.append("RIFF");
    u32(36 + dataBytes);
    out.append("WAVE");
    out.append("fmt ");
    u32(16);
    u16(1);  // PCM
    u16(kChannels);
    u32(kSampleRate);
    u32(kSampleRate * kChannels * 2);
    u16(kChannels * 2);
    u16(16);
    out.append("data");
    u32(dataBytes);
    // Each sample is written little-endian as the bit pattern of its two's-complement value.
    for (int16_t s : pcm) u16(quint16(s));

    QFile f(path);
    // A short write counts as failure just as a failed open does.
    if (!f.open(QIODevice::WriteOnly) || f.write(out) != out.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}


// ---------------------------------------------------------------------------
// Program icon: a prize wheel of eight coloured slots in a gold rim, with the
// pointer on top, on a transparent ground. Drawn at each size on its own so
// the small ones stay crisp.

QImage DrawProgramIcon(int pixels) {
    // Premultiplied ARGB filled with transparency keeps everything outside the rim see-through in
    // the PNG.
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // One layout in 64 x 64 units, scaled to each requested size.
    p.scale(pixels / 64.0, pixels / 64.0);  // laid out on 64 x 64

    const QPointF c(32, 34);
    constexpr double kRim = 28.0, kFace = 24.5, kHub = 6.0;
    static const char* const kSlots[] = {"#e53935", "#fdd835", "#43a047", "#1e88e5",
                                         "#e53935", "#fdd835", "#43a047", "#8e24aa"};
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 60));
    p.drawEllipse(c + QPointF(0.8, 1.2), kRim, kRim);
    QRadialGradient gold(c - QPointF(8, 10), kRim * 1.6);
    gold.setColorAt(0.0, QColor("#fff3b0"));
    gold.setColorAt(0.5, QColor("#f2b824"));
    gold.setColorAt(1.0, QColor("#a8650a"));
    p.setBrush(gold);
    p.drawEllipse(c, kRim, kRim);
    const QRectF face(c.x() - kFace, c.y() - kFace, 2 * kFace, 2 * kFace);
    for (int i = 0; i < 8; ++i) {
        p.setBrush(QColor(kSlots[i]));
        p.setPen(QPen(QColor("#fff8e1"), 1.0));
        // drawPie takes sixteenths of a degree, counterclockwise from 3 o'clock. Slot 0 spans 68
        // to 113 degrees, across the top, and each following slot sits 45 degrees further
        // clockwise.
        p.drawPie(face, (90 - 22 - 45 * i) * 16, 45 * 16);
    }
    p.setPen(QPen(QColor("#7a4a05"), 1.2));
    p.setBrush(gold);
    p.drawEllipse(c, kHub, kHub);
    // The pointer over the top slot.
    QPainterPath pointer;
    // The tip at y 14 reaches 4.5 units into the face, whose top edge is at 34 - 24.5 = 9.5.
    pointer.moveTo(32, 14);
    pointer.lineTo(25.5, 2.5);
    pointer.lineTo(38.5, 2.5);
    pointer.closeSubpath();
    p.setPen(QPen(QColor("#7f0000"), 1.2));
    p.setBrush(QColor("#d50000"));
    p.drawPath(pointer);
    p.end();
    return image;
}

// Each size gets its own drawing rather than a scaled copy of a large one.
constexpr int kIconSizes[] = {16, 24, 32, 48, 64, 128, 256, 512};

}  // namespace

int main(int argc, char** argv) {
    // The application object is created before any drawing, and before the argument check.
    QGuiApplication app(argc, argv);
    // Exit code 2 means wrong usage, 1 means a folder or file could not be made, and 0 means
    // everything was written.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(dir.path())) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }

    // `ok &=` keeps going after a failure, so every file is still attempted and any single failure
    // makes the exit code 1.
    bool ok = true;
    for (size_t i = 0; i < kWheelStyles.size(); ++i)
        ok &= SaveJpeg(DrawWheel(kWheelStyles[i]), dir.filePath(QStringLiteral("wheel%1.jpg").arg(i + 1)));
    ok &= SaveJpeg(DrawPanelIcon(), dir.filePath(QStringLiteral("panel_icon.jpg")));
    ok &= SaveJpeg(DrawGift(), dir.filePath(QStringLiteral("slot5.jpg")));
    ok &= SaveJpeg(DrawTelevision(), dir.filePath(QStringLiteral("slot6.jpg")));
    ok &= SaveJpeg(DrawBicycle(), dir.filePath(QStringLiteral("slot7.jpg")));
    ok &= SaveJpeg(DrawRedEnvelope(), dir.filePath(QStringLiteral("slot8.jpg")));
    ok &= WriteWav(dir.filePath(QStringLiteral("win.wav")), SynthesiseChime());
    for (int pixels : kIconSizes) {
        // Both %1 take the same size, giving paths like icons/hicolor/48x48/apps in the hicolor
        // icon theme layout.
        const QString folder = dir.filePath(QStringLiteral("icons/hicolor/%1x%1/apps").arg(pixels));
        const QString path = folder + QStringLiteral("/org.quillaro.Quillaro.png");
        if (!QDir().mkpath(folder) || !DrawProgramIcon(pixels).save(path, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            ok = false;
        }
    }
    return ok ? 0 : 1;
}
