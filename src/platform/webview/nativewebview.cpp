#include "nativewebview.h"

#include "webengineview.h"

#include <QCoreApplication>

namespace {
NativeWebView::Factory &factory()
{
    static NativeWebView::Factory f;
    return f;
}

// The browser engine shares its drawing context with the windows; this must be set before the
// application object exists, so it is set as the program starts.
void shareContexts()
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}
} // namespace
Q_CONSTRUCTOR_FUNCTION(shareContexts)

NativeWebView *NativeWebView::create(QObject *parent)
{
    if (factory())
        return factory()(parent);
    return new WebEngineWebView(parent);
}

void NativeWebView::setFactory(Factory f)
{
    factory() = std::move(f);
}
