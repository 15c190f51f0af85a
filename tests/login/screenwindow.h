#pragma once

// Shows one login child screen (or a stack of them) in a window of its own, offscreen, under a
// title bar like the login view's, and saves screenshots beside the test executable.

#include "kitqml.h"
#include "loginqml.h"
#include "runtime/view.h"
#include "shellqml.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QtTest>

#include <memory>

#include "accessibility.h"
#include "quickitems.h"

class ScreenWindow
{
public:
    ScreenWindow()
    {
        registerShellQmlTypes();
        registerKitQmlTypes();
        registerLoginQmlTypes();
        view = std::make_unique<QQuickView>();
        view->engine()->addImportPath(QStringLiteral("qrc:/"));
        view->setResizeMode(QQuickView::SizeRootObjectToView);
    }

    // Shows the view's own look (its Ui file) under the title bar.
    bool show(View *screen, int width = 360, int height = 640)
    {
        view->rootContext()->setContextProperty(QStringLiteral("screenView"), screen);
        view->rootContext()->setContextProperty(QStringLiteral("screenUi"),
                                                View::uiUrl(screen->metaObject()));
        view->resize(width, height);
        auto *component = new QQmlComponent(view->engine(), view.get());
        component->setData(R"(
import QtQuick
import QtQuick.Controls
import Kelvoran.Kit

Page {
    header: ToolBar {
        implicitHeight: 52
        background: Rectangle {
            gradient: Gradient {
                GradientStop { position: 0; color: Theme.headerTop }
                GradientStop { position: 1; color: Theme.headerBottom }
            }
        }
        Label {
            anchors.centerIn: parent
            width: parent.width - 24
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            text: screenView.title === "LoginBaseView" || screenView.title === "" ? "Aanmelden" : screenView.title
            color: "white"
            font.pixelSize: Theme.fontTitle
            font.bold: true
        }
    }
    Loader {
        objectName: "screenLoader"
        anchors.fill: parent
        Component.onCompleted: setSource(screenUi, { view: screenView })
    }
}
)",
                           QUrl(QStringLiteral("qrc:/logintest/Host.qml")));
        QObject *object = component->isReady() ? component->create() : nullptr;
        if (!object) {
            for (const auto &error : component->errors())
                qWarning().noquote() << error.toString();
            return false;
        }
        view->setContent(QUrl(QStringLiteral("qrc:/logintest/Host.qml")), component, object);
        view->show();
        if (!QTest::qWaitForWindowExposed(view.get()))
            return false;
        auto *loader = find(QStringLiteral("screenLoader"));
        return loader && loader->property("status").toInt() == 1;
    }

    QQuickItem *root() const { return view->rootObject(); }
    QQuickItem *find(const QString &name) const { return findItem(root(), name); }
    static QPoint centreOf(QQuickItem *item)
    {
        return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    }

    void resize(int width, int height)
    {
        view->resize(width, height);
        QTRY_COMPARE_WITH_TIMEOUT(view->width(), width, 1000);
        settle();
    }
    static void settle(int ms = 40)
    {
        QCoreApplication::processEvents();
        QTest::qWait(ms);
        QCoreApplication::processEvents();
    }
    // Saves <name>_<w>x<h>.png; false when the window cannot be grabbed.
    bool shoot(const QString &name)
    {
        settle(80);
        const QImage shot = view->grabWindow();
        if (shot.isNull())
            return false;
        lastShot = shot;
        return shot.save(QStringLiteral("%1/%2_%3x%4.png")
                             .arg(QCoreApplication::applicationDirPath(), name)
                             .arg(view->width())
                             .arg(view->height()));
    }
    // Both sizes of the issue: phone portrait and tablet landscape.
    bool shootBoth(const QString &name)
    {
        resize(360, 640);
        const bool phone = shoot(name);
        resize(1024, 768);
        const bool tablet = shoot(name);
        resize(360, 640);
        return phone && tablet;
    }

    // Every visible item whose accessible role presses, toggles or edits has a name, whatever
    // it is built from (a Qt Quick Controls control or one of the kit's own).
    QStringList unnamedControls() const
    {
        QStringList out;
        walk(root(), out);
        return out;
    }

    static bool operable(int role) { return a11y::operable(QAccessible::Role(role)); }

    std::unique_ptr<QQuickView> view;
    QImage lastShot;

private:
    static void walk(QQuickItem *item, QStringList &out)
    {
        if (!item || !item->isVisible())
            return;
        QObject *attached = nullptr;
        for (QObject *child : item->children())
            if (child->inherits("QQuickAccessibleAttached"))
                attached = child;
        const int role = attached ? attached->property("role").toInt() : 0;
        const bool ignored = attached && attached->property("ignored").toBool();
        // A Controls button or field counts even without an attached object (then it has no name).
        const bool control = operable(role) || item->inherits("QQuickAbstractButton")
            || item->inherits("QQuickTextField");
        if (control && !ignored && (role == 0 || attached->property("name").toString().isEmpty()))
            out << QString::fromLatin1(item->metaObject()->className()) + u':' + item->objectName()
                    + u':' + QString::number(role);
        for (QQuickItem *child : item->childItems())
            walk(child, out);
    }
};
