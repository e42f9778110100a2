#include "platform/qt/paint.h"

#include <QPainterPath>

#include <algorithm>
#include <array>
#include <optional>
#include <tuple>

namespace juvor::platform {
namespace {

/// In the order of Colour.
constexpr std::array<QRgb, 17> kShades = {
    0xffffff, 0x14a03c, 0x1f5fe0, 0x000000, 0x2cc9dc, 0xf060c0, 0x96602d, 0xe02424, 0xf5cf1b,
    0xc8c8c8, 0x6e6e6e, 0x14287d, 0x871414, 0x8c2387, 0x0f5a28, 0x0f7d82, 0xffffff,
};

/// In the order of Pattern.
constexpr std::array<Qt::BrushStyle, 16> kBrushStyles = {
    Qt::SolidPattern,  Qt::NoBrush,       Qt::SolidPattern,  Qt::Dense1Pattern,
    Qt::Dense2Pattern, Qt::Dense3Pattern, Qt::Dense4Pattern, Qt::Dense5Pattern,
    Qt::Dense6Pattern, Qt::Dense7Pattern, Qt::BDiagPattern,  Qt::BDiagPattern,
    Qt::FDiagPattern,  Qt::FDiagPattern,  Qt::HorPattern,    Qt::VerPattern,
};

constexpr double kMarkerRadius = 4;
constexpr double kSolidMarkerRadius = 2;
constexpr double kStarDiagonal = 3;

/// A line runs through the middle of its pixels; an area is bounded by their edges.
constexpr QPointF kPixelCentre(0.5, 0.5);

QBrush brushOf(const Figure& figure)
{
    QBrush brush(shadeOf(figure.colour), kBrushStyles.at(static_cast<std::size_t>(figure.pattern)));
    if (figure.pattern == Pattern::Diagonal2 || figure.pattern == Pattern::Diagonal4)
        brush.setTransform(QTransform::fromScale(2, 2));
    return brush;
}

QFont fontOf(const Font& font)
{
    // A fixed-pitch character advances by 0.6 of the font's height.
    const int pixels = std::max(1, std::min(font.box.height * 4 / 5, font.box.width * 4 / 3));
    QFont result = courier(pixels);
    if (font.face == Face::Default)
        result.setFamily("monospace");
    // Without hinting along the line a text is as long on the screen as in a saved picture.
    result.setHintingPreference(QFont::PreferVerticalHinting);
    return result;
}

/// Control characters have no glyph and are not allowed in SVG.
QString printable(std::string characters)
{
    std::ranges::replace_if(characters, [](unsigned char c) { return c < ' '; }, ' ');
    return QString::fromStdString(characters);
}

class Replay {
public:
    Replay(QPainter& painter, int pageHeight) : painter_(painter), topRow_(pageHeight - 1.0) {}

    void draw(const Figure& figure, Picture::Points points)
    {
        chooseTools(figure);
        const QPointF shift = figure.shape == Shape::Area ? QPointF() : kPixelCentre;
        points_.clear();
        for (const Point point : points)
            points_.push_back(onDevice(point) + shift);

        switch (figure.shape) {
        case Shape::Polyline:
            return painter_.drawPolyline(points_.data(), static_cast<int>(points_.size()));
        case Shape::Spline:
            return drawSpline();
        case Shape::Area:
        case Shape::OutlinedArea:
            return painter_.drawPolygon(points_.data(), static_cast<int>(points_.size()));
        case Shape::Disc:
            return drawDisc(points_[0], points_[1].x() - points_[0].x());
        case Shape::Marker:
            return drawMarker(figure.marker, points_[0]);
        }
    }

    void draw(const Text& text)
    {
        painter_.save();
        painter_.setPen(shadeOf(text.colour));
        painter_.setFont(fontOf(text.font));
        painter_.translate(onDevice(text.start));
        if (text.font.direction == Direction::Downwards)
            painter_.rotate(90);
        painter_.drawText(QPointF(), printable(text.characters));
        painter_.restore();
    }

private:
    using Tools = std::tuple<Shape, Colour, Pattern, LineType, Marker>;

    QPointF onDevice(Point point) const { return {static_cast<double>(point.x), topRow_ - point.y}; }

    /// Changing pen or brush costs more than drawing a cell, so it is done only when they differ.
    void chooseTools(const Figure& figure)
    {
        const Tools tools{figure.shape, figure.colour, figure.pattern, figure.lineType, figure.marker};
        if (tools == tools_)
            return;
        tools_ = tools;

        const QColor shade = shadeOf(figure.colour);
        const bool isArea = figure.shape == Shape::Area || figure.shape == Shape::OutlinedArea;
        const bool isFilled = isArea || figure.shape == Shape::Disc || figure.marker == Marker::SolidSquare;
        const Qt::PenStyle lineStyle = figure.lineType == LineType::Solid ? Qt::SolidLine : Qt::DashLine;

        // Antialiasing would leave seams between neighbouring areas.
        painter_.setRenderHint(QPainter::Antialiasing, !isArea);
        painter_.setPen(figure.shape == Shape::Area ? QPen(Qt::NoPen) : QPen(shade, 1, lineStyle));
        painter_.setBrush(isFilled ? brushOf(figure) : QBrush());
    }

    void drawSpline()
    {
        QPainterPath path(points_[0]);
        std::size_t next = 1;
        for (; next + 2 < points_.size(); next += 3)
            path.cubicTo(points_[next], points_[next + 1], points_[next + 2]);
        for (; next < points_.size(); ++next)
            path.lineTo(points_[next]);
        painter_.drawPath(path);
    }

    void drawDisc(QPointF centre, double radius) { painter_.drawEllipse(centre, radius, radius); }

    void drawMarker(Marker marker, QPointF centre)
    {
        if (marker == Marker::EightPointStar) {
            for (const QPointF ray : {QPointF(kMarkerRadius, 0), QPointF(0, kMarkerRadius),
                                      QPointF(kStarDiagonal, kStarDiagonal), QPointF(kStarDiagonal, -kStarDiagonal)})
                painter_.drawLine(centre - ray, centre + ray);
            return;
        }
        const double radius = marker == Marker::SolidSquare ? kSolidMarkerRadius : kMarkerRadius;
        const QPointF corner(radius, radius);
        painter_.drawRect(QRectF(centre - corner, centre + corner));
    }

    QPainter& painter_;
    const double topRow_;
    std::optional<Tools> tools_;
    std::vector<QPointF> points_;
};

} // namespace

QColor shadeOf(Colour colour)
{
    return QColor::fromRgb(kShades.at(static_cast<std::size_t>(colour)));
}

QFont courier(int pixels)
{
    QFont font("Liberation Mono");
    font.setStyleHint(QFont::Monospace);
    font.setPixelSize(pixels);
    return font;
}

void paint(QPainter& painter, const Picture& picture, int pageHeight)
{
    Replay replay(painter, pageHeight);
    for (const Figure& figure : picture.figures())
        replay.draw(figure, picture.points(figure));
    for (const Text& text : picture.texts())
        replay.draw(text);
}

void paintPage(QPaintDevice& device, const Picture& picture, Size page)
{
    QPainter painter(&device);
    painter.fillRect(0, 0, page.width, page.height, shadeOf(Colour::Background));
    paint(painter, picture, page.height);
}

} // namespace juvor::platform
