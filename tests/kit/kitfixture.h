#pragma once

// Loads a piece of QML that imports the kit into a window of its own, offscreen, and saves
// screenshots next to the test executable.

#include "kitqml.h"
#include "shellqml.h"

#include <QCoreApplication>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QtTest>

#include <memory>

#include "quickitems.h"

class KitWindow
{
public:
    KitWindow()
    {
        registerShellQmlTypes();
        registerKitQmlTypes();
        view = std::make_unique<QQuickView>();
        view->engine()->addImportPath(QStringLiteral("qrc:/"));
        view->setResizeMode(QQuickView::SizeRootObjectToView);
        view->setColor(QColor(0xEE, 0xF1, 0xF4));
    }

    // Shows the QML text (a whole file: imports and one root item) at the given size.
    bool load(const QByteArray &qml, int width = 360, int height = 640,
              const QVariantMap &context = {})
    {
        for (auto it = context.begin(); it != context.end(); ++it)
            view->rootContext()->setContextProperty(it.key(), it.value());
        view->resize(width, height);
        const QUrl url(QStringLiteral("qrc:/kittest/Scene.qml"));
        auto *component = new QQmlComponent(view->engine(), view.get());
        component->setData(qml, url);
        QObject *object = component->isReady() ? component->create() : nullptr;
        if (!object) {
            for (const auto &error : component->errors())
                qWarning().noquote() << error.toString();
            return false;
        }
        view->setContent(url, component, object);
        view->show();
        return QTest::qWaitForWindowExposed(view.get());
    }

    QQuickItem *root() const { return view->rootObject(); }
    QQuickItem *find(const QString &name) const
    {
        if (root() && root()->objectName() == name)
            return root();
        return findItem(root(), name);
    }
    template<typename T>
    T *findObject(const QString &name) const
    {
        return root()->findChild<T *>(name);
    }

    void resize(int width, int height)
    {
        view->resize(width, height);
        QTRY_COMPARE_WITH_TIMEOUT(view->width(), width, 1000);
        settle();
    }
    static void settle(int ms = 30)
    {
        QCoreApplication::processEvents();
        QTest::qWait(ms);
        QCoreApplication::processEvents();
    }
    // Saves the window as <name>.png beside the test; false when it cannot be grabbed.
    bool shoot(const QString &name)
    {
        settle(60);
        const QImage shot = view->grabWindow();
        if (shot.isNull())
            return false;
        lastShot = shot;
        // Under a real display (xvfb) the shader effects are drawn: those shots get their own name.
        const QString platform = QGuiApplication::platformName();
        const QString suffix = platform == QLatin1String("offscreen") ? QString() : u'_' + platform;
        return shot.save(QCoreApplication::applicationDirPath() + u'/' + name + suffix
                         + QStringLiteral(".png"));
    }
    static QPoint centreOf(QQuickItem *item)
    {
        return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    }
    void click(QQuickItem *item)
    {
        QTest::mouseClick(view.get(), Qt::LeftButton, Qt::NoModifier, centreOf(item));
    }

    std::unique_ptr<QQuickView> view;
    QImage lastShot;
};
