// Web view on the stage, XML files of the installation, value functions and page rights.

#include "utils.h"

#include "runtime/guard.h"
#include "webview/nativewebview.h"

#include <QDomDocument>
#include <QFile>
#include <QFileInfo>

// Gives the attached view, or null when there is no stage, no view could be created or attaching
// failed. The order matters: the listener is connected before loadUrl so that it can also hear of
// the first page, and the view is attached first so that a failed attach ends before anything is
// loaded.
QObject *Utils::loadUrlInStageWebView(const QString &url, int x, int y, int width, int height,
                                      const LocationChange &onLocationChange)
{
    QQuickWindow *stage = getStage();
    if (!stage)
        return nullptr; // no stage to place a web view on
    NativeWebView *view = NativeWebView::create();
    if (!view)
        return nullptr;
    view->setViewPort(QRect(x, y, width, height));
    if (onLocationChange)
        QObject::connect(view, &NativeWebView::locationChanged, view, guarded(onLocationChange));
    view->attach(stage);
    if (!view->isAttached()) {
        // The platform has no browser to show (no engine for it): nothing is loaded.
        delete view;
        return nullptr;
    }
    view->loadUrl(url);
    return view;
}

// A missing or unreadable file gives a null document, to be tested with isNull(), while malformed
// XML throws. The bytes are read as UTF-8 whatever encoding the XML declaration names.
QDomDocument Utils::loadXML(const QString &path)
{
    const QString file = resolveFilePath(DIR_APP, path);
    QFile in(file);
    if (!QFileInfo(file).isFile() || !in.open(QIODevice::ReadOnly))
        return QDomDocument();
    const QString text = QString::fromUtf8(in.readAll());
    QDomDocument doc;
    QString message;
    int line = 0, column = 0;
    if (!doc.setContent(text, &message, &line, &column))
        throw Error(
            QStringLiteral("The XML file \"%1\" is not well-formed: %2 (line %3, column %4).")
                .arg(path, message)
                .arg(line)
                .arg(column));
    return doc;
}

Value Utils::getNotNull(std::initializer_list<Value> values)
{
    return getNotNull(QList<Value>(values));
}

Value Utils::getNotNull(const QList<Value> &values)
{
    for (const Value &v : values)
        if (!v.isNullish())
            return v;
    return Value();
}

Value Utils::valueOf(const Value &value)
{
    if (value.isDate())
        return Value(value.toDate().toMSecsSinceEpoch());
    return value;
}

// The first record whose page matches decides; later records for that page are not read. All
// requested bits must be set: crud 5 with bits 4 gives true, but with bits 6 only 4 is left and
// the result is false.
bool Utils::hasPrivilege(const Value &rights, int page, int bits)
{
    if (rights.isNullish())
        return false;
    for (const Value &record : itemsOf(rights)) {
        if (!record["page"].looseEquals(Value(page)))
            continue;
        const int crud = record["crud"].toInt();
        return (crud & bits) == bits;
    }
    return false;
}
