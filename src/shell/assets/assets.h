#pragma once

// The catalogue of the pictures built into the application. Static only, never instantiated: each
// entry is a picture under a fixed name (the address of an embedded SVG file), which a view shows
// as an image source or hands to a list row as its icon.
//
// The `ICON_` entries are observable: assigning a new picture to one announces the change through
// staticEventDispatcher(), and QML bound to Assets.pictures shows the new picture. The `Img`
// entries and the two `_DARK_GREY` ones are constants. picture() answers a name given as text.

#include <QObject>
#include <QQmlPropertyMap>
#include <QStringList>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

// clang-format off
// The observable entries, in their order.
#define KELVORAN_OBSERVABLE_ASSETS(X)                                                              \
    X(ICON_JPG) X(ICON_DOC) X(ICON_DOC_32) X(ICON_DOC_48) X(ICON_PDF) X(ICON_PDF_32)               \
    X(ICON_PDF_48) X(ICON_XML) X(ICON_XML_32) X(ICON_XML_48) X(ICON_FILE) X(ICON_FILE_32)          \
    X(ICON_FILE_48) X(ICON_TXT) X(ICON_TXT_32) X(ICON_TXT_48) X(ICON_EXCEL) X(ICON_EXCEL_32)       \
    X(ICON_EXCEL_48) X(ICON_HTML) X(ICON_HTML_32) X(ICON_HTML_48) X(ICON_PPT) X(ICON_PPT_32)       \
    X(ICON_PPT_48) X(ICON_ZIP)                                                                     \
    X(ICON_VIDEO) X(ICON_VIDEO_LARGE) X(ICON_YOUTUBE) X(ICON_YOUTUBE_16) X(ICON_VIMEO)             \
    X(ICON_ANIMATION) X(ICON_ANIMATION_LARGE) X(ICON_SCENE) X(ICON_UNITY) X(ICON_UNITY_32)         \
    X(ICON_UNITY_48)                                                                               \
    X(ICON_QV_UITRUKKEN_MEDIUM) X(ICON_QV_PERSONEEL_MEDIUM) X(ICON_QV_DUIKEN_MEDIUM)               \
    X(ICON_PROCESS) X(ICON_ADRES_MEDIUM) X(ICON_DOCUMENT_CERTIFICATE_MEDIUM) X(ICON_BOOKS_MEDIUM)  \
    X(ICON_GRADUATION_MEDIUM) X(ICON_DOCUMENT_MEDIUM) X(ICON_MONEY_MEDIUM)                         \
    X(ICON_CHECKBOX_MEDIUM) X(ICON_DOCUMENT) X(ICON_DOCUMENT_OK)                                   \
    X(ICON_INFORMATION) X(ICON_INFORMATION_SMALL) X(ICON_CHECK_SMALL)                              \
    X(ICON_ACCORDEER_CODE_ONBEHANDELD) X(ICON_ACCORDEER_CODE_AFGEWEZEN)                            \
    X(ICON_ACCORDEER_CODE_AKKOORD) X(ICON_ACCORDEER_CODE_INFO) X(ICON_ACCORDEER_CODE_NIET_VERGOED) \
    X(ICON_ACCORDEER_CODE_AKKOORD_CORRECTIE_MINUS) X(ICON_ACCORDEER_CODE_AFGEWEZEN_CORRECTIE_MINUS) \
    X(ICON_ACCORDEER_CODE_ONBEHANDELD_CORRECTIE_MINUS) X(ICON_ACCORDEER_CODE_AKKOORD_CORRECTIE_PLUS) \
    X(ICON_ACCORDEER_CODE_AFGEWEZEN_CORRECTIE_PLUS)                                                \
    X(ICON_ACCORDEER_CODE_ONBEHANDELD_CORRECTIE_PLUS) X(ICON_DOWN_MINUS) X(ICON_UP_PLUS_GREEN)     \
    X(ICON_FORBIDDEN) X(ICON_QUESTION) X(ICON_NAV_LEFT) X(ICON_NAV_RIGHT) X(ICON_NAV_LEFT_32)      \
    X(ICON_NAV_RIGHT_32) X(ICON_NAV_UNDO) X(ICON_REFRESH) X(ICON_REFRESH_DISABLED) X(ICON_RSS)     \
    X(ICON_PDF_2) X(ICON_YOUTUBE_2) X(ICON_LOCK)                                                   \
    X(ICON_IS_CURSIST) X(ICON_IS_PERSONEEL) X(ICON_512_USER) X(ICON_512_PROFIEL)                   \
    X(ICON_AANMELDEN_MOMENT) X(ICON_AANGEMELD_MOMENT) X(ICON_OPNIEUW_AANMELDEN_MOMENT)             \
    X(ICON_AANGEMELD_AFGEWEZEN) X(ICON_AANMELDING_TOEGEWEZEN) X(ICON_AGENDA_NIET_VERGOED)          \
    X(ICON_AGENDA_VERGOED) X(ICON_LOCKED_OBJECT)

// The constant entries, in their order.
#define KELVORAN_CONSTANT_ASSETS(X)                                                                \
    X(ImgKorvaneLogo) X(ImgKorvaneLogoFaded) X(ImgTarnwickLogo) X(ImgKorvaneLogo125x25)            \
    X(ImgTarnwickLogo125x25) X(ImgKorvaneIcon48x48) X(ImgPoweredByGoogle)                          \
    X(ImgSuccess) X(ImgWarning) X(ImgError) X(ImgInformation) X(ImgInformationGrey)                \
    X(ImgInformationMessage) X(ImgInformationMessageOff) X(ImgIdea)                                \
    X(ImgCheck) X(ImgCheckMedium) X(ImgCheckBoxChecked) X(ImgNavUpMedium) X(ImgNavDownMedium)      \
    X(ImgCamera) X(ImgConfig24x24) X(ImgAdd24x24) X(ImgSearch24x24)                                \
    X(ImgPdf) X(ImgDoc) X(ImgPpt) X(ImgXls) X(ImgPdf32) X(ImgDoc32) X(ImgPpt32) X(ImgXls32)        \
    X(ImgPdf48) X(ImgDoc48) X(ImgPpt48) X(ImgXls48)                                                \
    X(ImgGreyBullet) X(ImgBlueBullet) X(ImgGreenBullet) X(ImgYellowBullet) X(ImgRedBullet)         \
    X(ImgSuccess16x16) X(ImgCheck16x16) X(ImgCheckBoxChecked16x16)                                 \
    X(ImgBluePawn) X(ImgPins) X(ImgLocation) X(ImgBluePin) X(ImgRedPin) X(ImgGreyPin)              \
    X(ImgYellowPin) X(ImgGreenPin) X(ImgGreenPinSmall) X(ImgRedPinSmall) X(ImgRedPoint)            \
    X(ImgGreenPoint) X(ImgBluePawn24x24) X(ImgPins24x24) X(ImgLocation24x24) X(ImgBluePin24x24)    \
    X(ImgGear24x24) X(ImgTextStyle16x16) X(ImgTextStyleDisabled16x16) X(ImgAbout16x16)             \
    X(ImgAboutDisabled16x16) X(ImgAbout24x24) X(ImgAboutDisabled24x24)                             \
    X(ImgFireTruck) X(ImgFireCar) X(ImgPhotoPortrait) X(ImgMonsterDebugger)                        \
    X(ICON_CHECK_DARK_GREY) X(ICON_INFORMATION_DARK_GREY)
// clang-format on

// One observable entry. Reads as the address of its picture; assigning a new address announces
// the change.
class ObservableAsset
{
public:
    ObservableAsset(const char *name, const QUrl &picture) : m_name(name), m_picture(picture) {}
    ObservableAsset(const ObservableAsset &) = delete;

    ObservableAsset &operator=(const QUrl &picture);
    operator QUrl() const { return m_picture; }
    QUrl url() const { return m_picture; }
    QString name() const { return QString::fromLatin1(m_name); }

private:
    const char *m_name;
    QUrl m_picture;
};

// The class-wide change notifier, and the catalogue as QML sees it (the singleton `Assets`).
class AssetNotifier : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(Assets)
    QML_SINGLETON
    // Every entry by name: bind to Assets.pictures.ICON_PDF to follow changes of an entry. One
    // property per entry, so a binding reads only its own entry and wakes only for its change.
    Q_PROPERTY(QQmlPropertyMap *pictures READ pictures CONSTANT FINAL)

public:
    static AssetNotifier *create(QQmlEngine *, QJSEngine *);

    QQmlPropertyMap *pictures();
    Q_INVOKABLE QUrl picture(const QString &name) const;

signals:
    void changed(const QString &name, const QUrl &picture);

private:
    friend class Assets;
    friend class ObservableAsset;
    AssetNotifier() = default;
    QQmlPropertyMap *m_pictures = nullptr; // made at the first read
};

class Assets
{
public:
    Assets() = delete;

#define KELVORAN_DECLARE_OBSERVABLE(name) static ObservableAsset name;
#define KELVORAN_DECLARE_CONSTANT(name) static const QUrl name;
    KELVORAN_OBSERVABLE_ASSETS(KELVORAN_DECLARE_OBSERVABLE)
    KELVORAN_CONSTANT_ASSETS(KELVORAN_DECLARE_CONSTANT)
#undef KELVORAN_DECLARE_OBSERVABLE
#undef KELVORAN_DECLARE_CONSTANT

    // The entry of that name, or an empty address when the catalogue holds none.
    static QUrl picture(const QString &name);
    static bool contains(const QString &name);
    static bool isObservable(const QString &name);
    // Every name, observable entries first, each group in its order.
    static QStringList names();

    // Announces every change of an observable entry.
    static AssetNotifier *staticEventDispatcher();

    // The drawn picture that no entry of its own has; every other name shows it.
    static QUrl placeholder();
    // The picture of a constant entry, safe to read while other files' statics are being made
    // (the entries themselves may not be made yet then).
    static QUrl constantAtStart(const char *name);
};
