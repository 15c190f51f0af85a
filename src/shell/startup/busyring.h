#pragma once

#include <QBasicTimer>
#include <QColor>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

// A ring of dots in shades from faint to dark, the busy sign of the start-up view and of the
// kit's busy indicator. While `running` and visible the shades step one dot on, clockwise, so the
// darkest goes round once a second; the dots themselves stay where they are, crisp at any size.
// One item in place of a dot item each keeps the views that show it quick to make.
class BusyRing : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged FINAL)
    Q_PROPERTY(int dots READ dots WRITE setDots NOTIFY dotsChanged FINAL)
    Q_PROPERTY(bool running READ isRunning WRITE setRunning NOTIFY runningChanged FINAL)
    // The steps the shades have gone on, 0 to dots - 1.
    Q_PROPERTY(int phase READ phase NOTIFY phaseChanged FINAL)

public:
    explicit BusyRing(QQuickItem *parent = nullptr);

    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    int dots() const { return m_dots; }
    void setDots(int dots);
    bool isRunning() const { return m_running; }
    void setRunning(bool running);
    int phase() const { return m_phase; }

    void paint(QPainter *painter) override;

signals:
    void colorChanged();
    void dotsChanged();
    void runningChanged();
    void phaseChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData &value) override;
    void timerEvent(QTimerEvent *event) override;

private:
    void updateTurning();

    QColor m_color = QColor(0x1F, 0x2A, 0x33);
    int m_dots = 8;
    int m_phase = 0;
    bool m_running = true;
    QBasicTimer m_step;
};
