#pragma once

#include <memory>
#include <vector>

#include <QPaintDevice>
#include <QPointF>
#include <QString>

// A paint device that keeps the texts painted on it, where they start and
// their font, and draws nothing: what a widget really shows of its texts,
// after every cut its style made.
//
//     DrawnTextRecorder recorder(list->viewport()->size());
//     list->viewport()->render(&recorder);
//     for (const DrawnTextRecorder::Text &text : recorder.texts()) ...
class DrawnTextRecorder : public QPaintDevice
{
public:
    struct Text
    {
        QPointF position; // the start of its baseline
        QString text;
    };

    explicit DrawnTextRecorder(const QSize &size);
    ~DrawnTextRecorder() override;

    // In the order they were painted; a text painted with more than one font
    // comes as one piece per font.
    const std::vector<Text> &texts() const { return m_texts; }

    QPaintEngine *paintEngine() const override;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    class Engine;

    QSize m_size;
    std::vector<Text> m_texts;
    std::unique_ptr<Engine> m_engine;
};
