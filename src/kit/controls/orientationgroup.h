#pragma once

// A group that lays its children out side by side in landscape and one under the other in
// portrait. Until its first orientation is known (one frame after it reaches the stage) it has
// no layout of its own. While the stage turns with the device it works the orientation out again
// one frame after every resize of the stage. OrientationGroupUi.qml draws the children in the
// layout named by layoutKind.

#include "runtime/component.h"

#include <QPointer>
#include <QQuickWindow>
#include <QtQml/qqmlregistration.h>

class OrientationGroup : public Component
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int gap READ gap WRITE setGap NOTIFY gapChanged FINAL)
    Q_PROPERTY(bool isLandscape READ landscape WRITE setIsLandscape NOTIFY landscapeChanged FINAL)
    // "" (children at their own positions), "horizontal" or "vertical"
    Q_PROPERTY(QString layoutKind READ layoutKind NOTIFY layoutChanged FINAL)
    // The gap the current layout was made with (a later change of gap waits for the next switch).
    Q_PROPERTY(int layoutGap READ layoutGap NOTIFY layoutChanged FINAL)

public:
    explicit OrientationGroup(QObject *parent = nullptr);

    int gap() const { return m_gap; }
    void setGap(int gap);
    bool landscape() const { return m_landscape; }
    void setIsLandscape(bool landscape);
    QString layoutKind() const { return m_layoutKind; }
    int layoutGap() const { return m_layoutGap; }
    int layoutsMade() const { return m_layoutsMade; }

    // The group is on the stage (its window): work out the orientation, and follow the stage's
    // resizes while it turns with the device. Connects once per stage.
    Q_INVOKABLE void addedToStage(QQuickWindow *stage);

signals:
    void gapChanged();
    void landscapeChanged();
    void layoutChanged();
    void redrawRequested();

protected:
    void commitProperties() override;

private:
    void computeLater();

    int m_gap = 0;
    bool m_landscape = false;
    bool m_landscapeChanged = false;
    QString m_layoutKind;
    int m_layoutGap = 0;
    int m_layoutsMade = 0;
    QPointer<QQuickWindow> m_stage;
    QList<QPointer<QQuickWindow>> m_connected;
};
