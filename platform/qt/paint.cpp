/*
 * Replays a Picture through a QPainter, on the screen or into an image. paintPage() clears the
 * page and calls paint(), which draws the figures and then the texts, so that texts lie on top.
 * One Replay lasts for one call of paint() and holds what the figures share: the tools last
 * chosen, the brushes made so far and a buffer for points. paint() does not restore the pen, brush
 * and antialiasing that the figures set.
 */
#include "platform/qt/paint.h"

#include "platform/style.h"

#include <QImage>
#include <QPainterPath>

#include <map>
#include <tuple>

namespace juvor::platform {
namespace {

/// A line runs through the middle of its pixels; an area is bounded by their edges.
constexpr QPointF kPixelCentre(0.5, 0.5);

auto toolsOf(const Figure& figure)
{
    return std::tuple(figure.shape, figure.colour, figure.pattern, figure.lineType, figure.marker);
}

QColor colourOf(Colour colour)
{
    return QColor::fromRgb(shadeOf(colour));
}

// Pixels the pattern leaves out are transparent, so whatever was painted before shows through.
QBrush makeBrush(Colour colour, Pattern pattern)
{
    if (isSolid(pattern))
        return colourOf(colour);
    QImage tile(kTileSize, kTileSize, QImage::Format_ARGB32_Premultiplied);
    for (int row = 0; row < kTileSize; ++row)
        for (int column = 0; column < kTileSize; ++column)
            tile.setPixelColor(column, row,
                               covers(pattern, column, row) ? colourOf(colour) : Qt::transparent);
    return tile;
}

QPen penOf(const Figure& figure)
{
    if (figure.shape == Shape::Area)
        return Qt::NoPen;
    QPen pen(colourOf(figure.colour));
    // Dash lengths are multiples of the pen's width, which is 1 here, and so count pixels.
    if (figure.lineType == LineType::ShortDash)
        pen.setDashPattern({kShortDash.begin(), kShortDash.end()});
    return pen;
}

class Replay {
public:
    // On a page 100 high, y 0 lands on row 99 and y 99 on row 0.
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
            // A disc is given by its centre and a second point, of which only x counts: (10, 20)
            // and (15, 20) give a radius of 5.
            return drawDisc(points_[0], points_[1].x() - points_[0].x());
        case Shape::Marker:
            return drawMarker(figure.marker, points_[0]);
        }
    }

    void draw(const Text& text)
    {
        // Restoring also undoes the translation and rotation, which would otherwise add up from
        // text to text.
        painter_.save();
        painter_.setPen(colourOf(text.colour));
        painter_.setFont(fontOf(text.font.face, pixelSizeOf(text.font)));
        painter_.translate(onDevice(text.start));
        if (text.font.direction == Direction::Downwards)
            painter_.rotate(90);
        painter_.drawText(QPointF(), QString::fromStdString(printable(text.characters)));
        painter_.restore();
    }

private:
    QPointF onDevice(Point point) const { return {static_cast<double>(point.x), topRow_ - point.y}; }

    /// Changing pen or brush costs more than drawing a cell, so it is done only when they differ.
    void chooseTools(const Figure& figure)
    {
        if (previous_ && toolsOf(*previous_) == toolsOf(figure))
            return;
        // Only the address is kept, so the figures must outlive the Replay.
        previous_ = &figure;
        painter_.setRenderHint(QPainter::Antialiasing, !isArea(figure));
        painter_.setPen(penOf(figure));
        painter_.setBrush(isFilled(figure) ? brushOf(figure) : QBrush());
    }

    const QBrush& brushOf(const Figure& figure)
    {
        // A pattern's tile takes 64 pixel writes, so each pair of colour and pattern gets one
        // brush per replay.
        const auto [entry, isNew] = brushes_.try_emplace({figure.colour, figure.pattern});
        if (isNew)
            entry->second = makeBrush(figure.colour, figure.pattern);
        return entry->second;
    }

    void drawSpline()
    {
        // The first point starts the path and each further three make a cubic curve; what is left
        // over becomes straight lines. Six points give one curve that ends at point 3, then lines
        // to points 4 and 5. There must be at least one point.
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
            for (const auto [x, y] : kStarRays)
                painter_.drawLine(centre - QPointF(x, y), centre + QPointF(x, y));
            return;
        }
        // With radius 2 the sides are 4 long, and the one-pixel pen makes the square cover 5 by 5
        // pixels.
        const QPointF corner(radiusOf(marker), radiusOf(marker));
        painter_.drawRect(QRectF(centre - corner, centre + corner));
    }

    QPainter& painter_;
    const double topRow_;
    const Figure* previous_ = nullptr;
    std::map<std::pair<Colour, Pattern>, QBrush> brushes_;
    std::vector<QPointF> points_;
};

} // namespace

QFont fontOf(Face face, int pixelSize)
{
    QFont font(familyOf(face));
    font.setStyleHint(QFont::Monospace);
    font.setPixelSize(pixelSize);
    // Without hinting along the line a text is as long on the screen as in a saved picture.
    font.setHintingPreference(QFont::PreferVerticalHinting);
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
    painter.fillRect(0, 0, page.width, page.height, colourOf(Colour::Background));
    paint(painter, picture, page.height);
}

} // namespace juvor::platform
