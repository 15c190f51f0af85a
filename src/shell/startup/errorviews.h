#pragma once

// The full-screen views that take the application's place when it cannot go on: the version
// view `Expired` and the error views `ErrorView`, `ConfigError` and `StatusError`. Each is pushed
// with a notice record, posts it every time it becomes active and offers one button.

#include "runtime/view.h"

#include <QtQml/qqmlregistration.h>

class NoticeView : public View
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QString status READ status NOTIFY statusChanged FINAL)
    Q_PROPERTY(QString buttonName READ buttonName CONSTANT FINAL)

public:
    explicit NoticeView(QObject *parent = nullptr) : View(parent) {}

    QString status() const { return m_status; }
    virtual QString buttonName() const { return QStringLiteral("retryButton"); }

    // The status line's tap re-opens the notice panel, when the view was pushed with a notice.
    Q_INVOKABLE void statusTapped();
    // The view's one button.
    Q_INVOKABLE virtual void buttonPressed();

signals:
    void statusChanged();

protected:
    void setStatus(const QString &status);
    void onActivate() override;

private:
    QString m_status;
};

class Expired : public NoticeView
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the navigator")
    KELVORAN_VIEW_UI("qrc:/Kelvoran/Shell/ExpiredUi.qml")
public:
    Q_INVOKABLE explicit Expired(QObject *parent = nullptr);
    QString buttonName() const override { return QStringLiteral("contactButton"); }
    void buttonPressed() override;
    // The help-desk mail link: mailto with the subject "Update " and the application's name.
    static QUrl contactUrl();
};

class ErrorView : public NoticeView
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the navigator")
    KELVORAN_VIEW_UI("qrc:/Kelvoran/Shell/ErrorViewUi.qml")
public:
    Q_INVOKABLE explicit ErrorView(QObject *parent = nullptr);

protected:
    void onActivate() override;
};

class ConfigError : public NoticeView
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the navigator")
    KELVORAN_VIEW_UI("qrc:/Kelvoran/Shell/ConfigErrorUi.qml")
public:
    Q_INVOKABLE explicit ConfigError(QObject *parent = nullptr);
};

class StatusError : public NoticeView
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the navigator")
    KELVORAN_VIEW_UI("qrc:/Kelvoran/Shell/StatusErrorUi.qml")
public:
    Q_INVOKABLE explicit StatusError(QObject *parent = nullptr);
};
