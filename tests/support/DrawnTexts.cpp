/*
 * Lists the texts a widget draws by rendering it onto a paint device that draws nothing. The
 * device reports the widget's size and resolution, and its engine records each text item's text,
 * position, width and font in the widget's coordinates.
 */
#include "support/DrawnTexts.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QTextItem>
#include <QTransform>
#include <QWidget>

namespace {

// Keeps the texts and draws nothing. A plain paint engine gets every text as a
// text item, QStaticText included, so each one passes through here.
class RecordingEngine : public QPaintEngine
{
public:
    RecordingEngine()
        : QPaintEngine(QPaintEngine::AllFeatures)
    {}

    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }
    // Keeps the painter's current transform, so any translation the painter applies is reflected
    // in the recorded positions.
    void updateState(const QPaintEngineState &state) override
    {
        if (state.state() & QPaintEngine::DirtyTransform)
            m_transform = state.transform();
    }
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
    void drawPath(const QPainterPath &) override {}
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
    void drawTextItem(const QPointF &p, const QTextItem &item) override
    {
        // Width is measured by mapping both ends: at p (5, 10) with width 40 under a translation
        // of (20, 0), the text starts at (25, 10) and is 40 wide.
        const QPointF start = m_transform.map(p);
        const qreal end = m_transform.map(p + QPointF(item.width(), 0)).x();
        texts.push_back({item.text(), start, end - start.x(), item.font()});
    }

    std::vector<DrawnText> texts;

private:
    QTransform m_transform;
};

// A device of the widget's size and resolution, so that texts are laid out as on the screen.
class RecordingDevice : public QPaintDevice
{
public:
    explicit RecordingDevice(const QWidget &widget)
        : m_widget(widget)
    {}

    // engine is mutable because this const function must hand out a writable engine.
    QPaintEngine *paintEngine() const override { return &engine; }

    mutable RecordingEngine engine;

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return m_widget.width();
        case PdmHeight:
            return m_widget.height();
        case PdmDpiX:
        case PdmPhysicalDpiX:
            return m_widget.logicalDpiX();
        case PdmDpiY:
        case PdmPhysicalDpiY:
            return m_widget.logicalDpiY();
        case PdmWidthMM:
            return m_widget.widthMM();
        case PdmHeightMM:
            return m_widget.heightMM();
        case PdmDepth:
            return 32;
        case PdmDevicePixelRatio:
            // A ratio of 1 keeps the recorded coordinates in the widget's logical pixels.
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        default:
            return QPaintDevice::metric(metric);
        }
    }

private:
    const QWidget &m_widget;
};

}

std::vector<DrawnText> DrawnTexts::of(QWidget *widget)
{
    RecordingDevice device(*widget);
    widget->render(&device);
    // Moves the texts out of the device before it goes out of scope.
    return std::move(device.engine.texts);
}
