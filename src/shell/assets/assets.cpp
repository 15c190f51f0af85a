/*
 * Gives each named picture of the shell a URL and lets some of them be replaced at run time. Two
 * list macros supply the names, and from them come both the static members and a catalogue for
 * lookup by name. Assigning to an observable asset updates the property map, if one was made, and
 * then signals through the single AssetNotifier that C++ and QML share. Much of this is set up
 * during static initialisation, so the shared tables are function-local statics, built when first
 * needed.
 */
#include "assets.h"

#include "constants.h"

#include <QHash>
#include <QJSEngine>
#include <QQmlEngine>

namespace {

constexpr char kBase[] = "qrc:/Kelvoran/Shell/assets/"; // plain bytes: usable at any time

// The entries that the application shows have a picture of their own; every other entry shows
// the neutral placeholder.
const QHash<QString, QString> &drawn()
{
    // Several names may share one file: ImgPdf and ImgPdf48 both give document_pdf.svg.
    static const QHash<QString, QString> files = {
        {QStringLiteral("ImgSuccess"), QStringLiteral("success.svg")},
        {QStringLiteral("ImgWarning"), QStringLiteral("warning.svg")},
        {QStringLiteral("ImgError"), QStringLiteral("error.svg")},
        {QStringLiteral("ImgInformation"), QStringLiteral("information.svg")},
        {QStringLiteral("ImgIdea"), QStringLiteral("idea.svg")},
        {QStringLiteral("ImgInformationMessage"), QStringLiteral("information_message.svg")},
        {QStringLiteral("ImgInformationGrey"), QStringLiteral("information_grey.svg")},
        {QStringLiteral("ImgGreenBullet"), QStringLiteral("bullet_green.svg")},
        {QStringLiteral("ImgRedBullet"), QStringLiteral("bullet_red.svg")},
        {QStringLiteral("ImgGreyBullet"), QStringLiteral("bullet_grey.svg")},
        {QStringLiteral("ImgPdf"), QStringLiteral("document_pdf.svg")},
        {QStringLiteral("ImgDoc"), QStringLiteral("document_doc.svg")},
        {QStringLiteral("ImgXls"), QStringLiteral("document_xls.svg")},
        {QStringLiteral("ImgPpt"), QStringLiteral("document_ppt.svg")},
        {QStringLiteral("ImgPdf48"), QStringLiteral("document_pdf.svg")},
        {QStringLiteral("ImgDoc48"), QStringLiteral("document_doc.svg")},
        {QStringLiteral("ImgPpt48"), QStringLiteral("document_ppt.svg")},
        {QStringLiteral("ICON_CHECK_SMALL"), QStringLiteral("check_small.svg")},
        {QStringLiteral("ICON_INFORMATION"), QStringLiteral("information.svg")},
        {QStringLiteral("ICON_INFORMATION_SMALL"), QStringLiteral("information_small.svg")},
        {QStringLiteral("ICON_FORBIDDEN"), QStringLiteral("forbidden.svg")},
        {QStringLiteral("ICON_QUESTION"), QStringLiteral("question.svg")},
        {QStringLiteral("ImgKorvaneLogoFaded"), QStringLiteral("logo_faded.svg")},
        {QStringLiteral("ImgPhotoPortrait"), QStringLiteral("photo_portrait.svg")},
        {QStringLiteral("ICON_512_USER"), QStringLiteral("choice_person.svg")},
        {QStringLiteral("ICON_512_PROFIEL"), QStringLiteral("choice_profile.svg")},
    };
    return files;
}

// Maps a name to its full address: "ImgPdf48" gives kBase followed by "document_pdf.svg", and a
// name not in the table gives kBase followed by "placeholder.svg". It never fails, so a mistyped
// name shows up only as the placeholder.
QUrl fileOf(const char *name)
{
    const QString file =
        drawn().value(QString::fromLatin1(name), QStringLiteral("placeholder.svg"));
    return QUrl(QLatin1String(kBase) + file);
}

// One of the two pointers is set in each catalogue entry. In a default-made Entry both are null,
// and picture() must not be called on it.
struct Entry
{
    ObservableAsset *observable = nullptr;
    const QUrl *constant = nullptr;
    QUrl picture() const { return observable ? observable->url() : *constant; }
};

// The hash serves lookups; the separate list keeps the names in the order of the macros, which a
// hash does not.
struct Catalogue
{
    QHash<QString, Entry> byName;
    QStringList names;
};

const Catalogue &catalogue()
{
    // Stores addresses of the static members, not their URLs, so it stays right when an observable
    // asset gets another picture.
    static const Catalogue c = [] {
        Catalogue out;
// The text key and the member come from the same macro argument, so they cannot drift apart. A new
// asset needs only its line in the list, plus one in drawn() if it has a picture.
#define KELVORAN_ADD_OBSERVABLE(name)                                        \
    out.byName.insert(QStringLiteral(#name), Entry{&Assets::name, nullptr}); \
    out.names.append(QStringLiteral(#name));
#define KELVORAN_ADD_CONSTANT(name)                                          \
    out.byName.insert(QStringLiteral(#name), Entry{nullptr, &Assets::name}); \
    out.names.append(QStringLiteral(#name));
        KELVORAN_OBSERVABLE_ASSETS(KELVORAN_ADD_OBSERVABLE)
        KELVORAN_CONSTANT_ASSETS(KELVORAN_ADD_CONSTANT)
#undef KELVORAN_ADD_OBSERVABLE
#undef KELVORAN_ADD_CONSTANT
        return out;
    }();
    return c;
}

} // namespace

#define KELVORAN_DEFINE_OBSERVABLE(name) ObservableAsset Assets::name(#name, fileOf(#name));
#define KELVORAN_DEFINE_CONSTANT(name) const QUrl Assets::name = fileOf(#name);
// Observable assets are defined first, then the constants, all with their starting picture from
// fileOf().
KELVORAN_OBSERVABLE_ASSETS(KELVORAN_DEFINE_OBSERVABLE)
KELVORAN_CONSTANT_ASSETS(KELVORAN_DEFINE_CONSTANT)
#undef KELVORAN_DEFINE_OBSERVABLE
#undef KELVORAN_DEFINE_CONSTANT

ObservableAsset &ObservableAsset::operator=(const QUrl &picture)
{
    // Setting the same picture again changes nothing and signals nothing.
    if (picture == m_picture)
        return *this;
    m_picture = picture;
    AssetNotifier *notifier = Assets::staticEventDispatcher();
    // The map exists only once somebody has asked for pictures(), which fills it with the values
    // of that moment. It is updated before the signal, so a listener that reads the map sees the
    // new picture.
    if (notifier->m_pictures)
        notifier->m_pictures->insert(name(), m_picture);
    emit notifier->changed(name(), m_picture);
    return *this;
}

namespace {
// The code tables' status rows show the catalogue's pictures.
[[maybe_unused]] const bool s_codesSeePictures = [] {
    // The lookup runs at each call, so it follows later changes to observable assets. An unknown
    // name gives an empty string. The bool exists only to have this run at program start.
    Constants::setPictureLookup(
        [](const QString &name) { return Assets::picture(name).toString(); });
    return true;
}();
} // namespace

QUrl Assets::picture(const QString &name)
{
    // An unknown name gives an empty URL, whereas a catalogued name without a drawing gives the
    // placeholder; callers can tell the two apart.
    const auto &byName = catalogue().byName;
    const auto it = byName.constFind(name);
    return it == byName.constEnd() ? QUrl() : it->picture();
}

bool Assets::contains(const QString &name)
{
    return catalogue().byName.contains(name);
}

bool Assets::isObservable(const QString &name)
{
    // For an unknown name value() returns an Entry with null pointers, so the answer is false, the
    // same as for a constant.
    return catalogue().byName.value(name).observable != nullptr;
}

QStringList Assets::names()
{
    return catalogue().names;
}

QUrl Assets::placeholder()
{
    return QUrl(QLatin1String(kBase) + QStringLiteral("placeholder.svg"));
}

// Works from the name alone and does not touch the static members, so other static initialisers
// can call it before the constants here are constructed.
QUrl Assets::constantAtStart(const char *name)
{
    return fileOf(name);
}

AssetNotifier *Assets::staticEventDispatcher()
{
    // Lives for the whole run; QML sees it as the singleton Assets but never owns it.
    static AssetNotifier *notifier = new AssetNotifier;
    return notifier;
}

AssetNotifier *AssetNotifier::create(QQmlEngine *, QJSEngine *)
{
    AssetNotifier *notifier = Assets::staticEventDispatcher();
    // Without this a QML engine could take the notifier as its own and delete it, although C++
    // code and other engines still use it.
    QJSEngine::setObjectOwnership(notifier, QJSEngine::CppOwnership);
    return notifier;
}

QQmlPropertyMap *AssetNotifier::pictures()
{
    // Built on the first request from the current pictures; from then on the assignment operator
    // keeps it up to date. The notifier is its parent and so owns it.
    if (!m_pictures) {
        m_pictures = new QQmlPropertyMap(this);
        QVariantHash all;
        for (const QString &name : catalogue().names)
            all.insert(name, Assets::picture(name));
        m_pictures->insert(all);
    }
    return m_pictures;
}

QUrl AssetNotifier::picture(const QString &name) const
{
    return Assets::picture(name);
}
