#pragma once

// The shared static functions of every subsystem. Never instantiated; split over several source
// files by concern. The collection and object functions come from CollectionUtils.

#include "collections.h"

#include <functional>

class QNetworkAccessManager;
class QNetworkReply;
#include <QDateTime>
#include <QHash>
#include <QLoggingCategory>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <optional>

class QObject;
class QDomDocument;
class QQuickItem;
class QQuickWindow;
class View;
class Notifier;
class URLMonitor;

class Utils : public CollectionUtils
{
public:
    Utils() = delete;

    // Fetching: an HTTP GET whose answer is read as text. onError gets the failure's text; a
    // fetch without onError reports its failure as an uncaught error.
    using LoadComplete = std::function<void(const QString &text)>;
    using LoadError = std::function<void(const QString &error)>;
    static inline int LoadTimeoutMs =
        30000; // a fetch without an answer by then fails; tests shorten it
    static QNetworkReply *loadUrl(const QString &url, const LoadComplete &onComplete,
                                  const LoadError &onError = {});
    static QNetworkAccessManager *network();
    // ---- Encrypted store (utils_store.cpp) ---------------------------------------------------
    // Each key holds the UTF-8 bytes of its value's JSON text. While the store is not supported
    // (the probe failed) saves and deletes do nothing and loads give "".

    static bool encryptedLocalStoreSupported;

    // Probe read at application complete: the flag becomes false when the store cannot be used.
    static void EncryptedStoreSetSupported();
    // Throws Error for null or undefined, and when the store cannot be written.
    static void EncryptedStoreSave(const QString &key, const Value &value);
    // "" when absent or unsupported; the parsed JSON value; the text itself when it is no JSON.
    static Value EncryptedStoreLoad(const QString &key);
    static void EncryptedStoreDelete(const QString &key);
    static void EncryptedStoreReset();
    // Saves each field whose key loads as exactly "" (or every field with overwrite).
    static void setupDefaultSavedData(const Record &defaults, bool overwrite = false);

    // ---- Navigator's persisted state and the auto-restore registry (utils_store.cpp) ----------
    // The registry maps a key to an object and the names of its properties; saving writes each
    // property as "key.property" into the navigator's persisted state. Without a navigator these
    // do nothing (and saving answers false).

    struct AutoRestoreEntry
    {
        QPointer<QObject> object;
        QStringList properties;
    };
    static QHash<QString, AutoRestoreEntry> autoRestorePersistentDictionary;

    static void addAutoRestorePersistent(const QString &key, QObject *object,
                                         const QStringList &properties);
    static void deleteAutoRestorePersistent(const QString &key);
    static bool saveAutoRestorePersistent();
    static void loadAutoRestorePersistent();
    static void setPersistent(const QString &key, const Value &value, bool save = true);
    static Value getPersistent(const QString &key);

    // ---- Platform, stage and layout (utils_platform.cpp) --------------------------------------

    static constexpr int OS_UNKNOWN = 0;
    static constexpr int OS_IOS = 1;
    static constexpr int OS_ANDROID = 2;
    static constexpr int OS_BLACKBERRY = 3;
    static constexpr int OS_WINDOWS = 4;
    static constexpr int OS_MAC = 5;
    static constexpr int OS_LINUX = 6;
    static constexpr int OS_BB10 = 7;

    // What the runtime says about itself. The version text starts with the platform code
    // ("LNX 6.1.0"). Filled from QSysInfo unless a test feeds its own.
    struct RuntimeInfo
    {
        QString os;      // operating-system description
        QString version; // platform code, a blank, the version numbers
        QString manufacturer;
        QString cpuArchitecture;
        int pdfStatus = -1; // the HTML view's PDF capability: 0 can show PDF
    };
    static RuntimeInfo runtimeInfo();
    static void setRuntimeInfo(const std::optional<RuntimeInfo> &info); // nullopt: the real one

    // The stage as the screen tests see it: the window's size and its screen's full size.
    // Taken from getStage() unless a test feeds its own (present false: no stage).
    struct StageMetrics
    {
        bool present = false;
        QSize size;
        QSize screenSize;
    };
    static StageMetrics stageMetrics();
    static void setStageMetrics(const std::optional<StageMetrics> &metrics);

    static QString getRuntimePlatform();
    static int getOs();
    static bool isIos();
    static bool isAndroid();
    static bool isBlackBerry();
    static bool isBB10();
    static bool isDesktop(); // Windows or Mac; Linux is not counted
    static QString getDeviceInfoString();
    static bool isTablet();
    static bool isLandscape(const QObject *object = nullptr);

    // Rotation: the stage turns with the device unless locked. Orientations are "default",
    // "rotatedRight", "rotatedLeft" and "upsideDown"; the window is told the one set.
    static void lockScreenRotation(const QString &orientation = QString());
    static void unlockScreenRotation(const QString &orientation = QString());
    static void lockScreenLandscape();
    static bool stageAutoOrients();
    static QString stageOrientation();

    // The application's window (set by the application, else the first Qt Quick window), or null.
    static QQuickWindow *getStage();
    static void setStage(QQuickWindow *window);
    static View *getActiveView();
    static QString getActiveViewName();
    static QQuickItem *getTopContainer();
    // One function per run, called on every activation of the application; a second is refused.
    static void addFunctionOnActivate(const std::function<void()> &function);
    static void exitApp();

    // setLayout: visible and in the layout together (an object's includeInLayout property, when
    // it declares one, follows). setVisible: visibility only. Both do nothing for null.
    static void setLayout(QObject *component, bool on);
    static void setVisible(QObject *component, bool on);
    static void toggleInLayout(QObject *component);
    static void ensureIndexIsVisible(QObject *list, int index = -1);
    static bool supportsPDF();

    // ---- Files, session and logging (utils_files.cpp) -----------------------------------------

    static constexpr int DIR_DOCUMENTS = 0;
    static constexpr int DIR_APP = 1;
    static constexpr int DIR_APP_STORAGE = 2;
    static constexpr int DIR_DESKTOP = 3;
    static constexpr int DIR_USER = 4;
    static constexpr int DIR_TEMP = 5;

    // The folder of a code; "" for any other code. DIR_TEMP makes a new folder at each call.
    static QString getTypeDir(int code);
    // A path inside the folder of the code; for DIR_TEMP a new temporary file. Throws Error for
    // an unknown code and for a name that leaves the folder (absolute, or with "..").
    static QString resolveFilePath(int code, const QString &name);
    // A name from outside kept only when it is a plain file name: not empty, no separator, not
    // "." or "..", no control character. "" when refused.
    static QString plainFileName(const QString &name);

    // Folders the tests point elsewhere ("" puts back the system's).
    static void setTypeDirOverride(int code, const QString &folder);

    // The session record (in memory) and the session file, which nothing here sets up.
    static Record session;
    static QString sessionFile;
    static void deleteSession();

    // Downloads the address into the documents folder and opens the file with the system's
    // handler; returns at once. The name is the one given or the address's last segment and must
    // be a plain file name, the address http or https. A refused name or address, a failed
    // download, write or open is told in an error notice ("Document niet geopend"); no partial
    // file is left.
    static void FileSaveAndOpen(const QString &url, const QString &fileName = QString());
    // Opens an address with the system's handler: http, https and mailto, and local files that
    // this application wrote. False when refused or not opened.
    static bool openWithSystem(const QUrl &url);
    // Test seam in place of QDesktopServices::openUrl.
    static void setUrlOpener(const std::function<bool(const QUrl &)> &opener);
    // Registers a file this application wrote, so openWithSystem may open it.
    static void markFileWritten(const QString &path);

    static QString getFileExt(const QString &name);
    static QString getMimeType(const QString &mimeType);
    static QString getMimeSubType(const QString &mimeType);
    static bool isMimeType(const QString &mimeType, const QString &type);
    static bool isMimeSubType(const QString &mimeType, const QString &subType);

    // Per-category log files in the app's storage folder: one file per category (by default the
    // category in lower case + ".log"), each line with date, time, category and level. Levels:
    // 0 all, 2 debug, 4 info, 6 warning, 8 error, 1000 fatal.
    static void setupLogger(const QString &category, const QString &fileName = QString(),
                            int level = 0);
    static const QLoggingCategory &getLogger(const QString &category,
                                             const QString &fileName = QString(), int level = 0);
    static QHash<QString, QString> setupLoggers; // category -> its log file
    // Closes every log file and forgets the targets (tests).
    static void closeLoggers();

    // ---- AMF files (utils_amffiles.cpp) --------------------------------------------------------
    // One AMF 3 object per file.
    static void fileSaveToDir(int code, const QString &name, const Value &object);
    static void fileSave(const QString &path, const Value &object);
    static Value fileLoad(const QString &path);
    static void setupSession();
    // Builds the service registry again (KorvaneServices::setupServices).
    static void setupServices();
    // Names ------------------------------------------------------------------------------------
    // (utils_names.cpp) Person names from initials, first name, last-name prefix and last name.
    // The user's name style (CurrentUser::nameStyle, a NameStyle code) is read at every call:
    // 1 leaves the initials out, 2 the first name, any other value keeps both.

    // Layout styles.
    static constexpr int NAME_STYLE_NORMAL = 0;          // reading order: I F P L
    static constexpr int NAME_STYLE_SORT = 1;            // sorting order: L, F, I, P
    static constexpr int NAME_STYLE_NORMAL_INITIALS = 2; // monogram: F P L first letters
    // Any other layout style is formatted like NAME_STYLE_SORT.

    static QString fullName(const Value &initials, const Value &firstName, const Value &prefix,
                            const Value &lastName, int style = NAME_STYLE_NORMAL,
                            const QString &separator = QStringLiteral(", "),
                            const QString &empty = QStringLiteral("Geen naam beschikbaar"));
    // A comma name "last name, prefix, first name, initials"; blanks around the commas do not
    // count, further pieces are ignored, a name without commas is all last name. The second
    // argument is accepted for callers that pass one; names are always split at commas. A null or
    // empty `empty` becomes the translated "Geen naam beschikbaar".
    static QString fullNameFromString(const Value &name,
                                      const QString &splitter = QStringLiteral(","),
                                      int style = NAME_STYLE_NORMAL,
                                      const Value &empty = Value::null(),
                                      const QString &separator = QStringLiteral(", "));
    // A person record: its field <prefix>name as a comma name when that is not empty, else the
    // fields <prefix>initials, <prefix>first_name, <prefix>last_name_prefix and <prefix>last_name.
    // The prefix may be given as "trainee", "trainee_" or as the comma-name key "trainee_name".
    // No record gives the empty text.
    static QString
    fullNameFromObject(const Value &record, const QString &prefix = QString(),
                       int style = NAME_STYLE_NORMAL,
                       const QString &separator = QStringLiteral(", "),
                       const QString &empty = QStringLiteral("Geen naam beschikbaar"));
    // "a, b en c"; one name as it is; an empty list gives `empty`.
    static QString listNamesString(const Value &names,
                                   const QString &separator = QStringLiteral(", "),
                                   const QString &conjunction = QStringLiteral("en"),
                                   const QString &empty = QStringLiteral("Geen"));

    // Dates ------------------------------------------------------------------------------------
    // (utils_dates.cpp) Masks as DateMask reads them (datemask.h); all in local time. "Now" and
    // "today" come from Clock.

    // The date in local time with the mask; anything but a valid date gives the empty text.
    static QString formatDate(const Value &date,
                              const QString &mask = QStringLiteral("DD-MM-YYYY"));
    static QString dateToTime(const Value &date,
                              const QString &mask = QStringLiteral("DD-MM-YYYY"));
    // "JJ:NN" for today, "DD/MM JJ:NN" for another day of this year, "DD/MM/YYYY JJ:NN" for another
    // year, compared by calendar fields; no date gives "Geen".
    static QString formatDateVsToday(const Value &date);
    // Day number in its year counted on the local calendar (1 January is 1); 0 for no date.
    static int dayOfYear(const QDateTime &date);
    // dayOfYear / 7 rounded up: days 1-7 are week 1 (no ISO rule); 0 for no date.
    static int weekOfYear(const QDateTime &date);
    static int lastDayOfYear(int year);  // 365 or 366
    static int lastWeekOfYear(int year); // always 53
    // Reads a date with DateMask::parse; null or empty text (or a year beyond the calendar) gives
    // null, otherwise a local date.
    static Value StringToDate(const Value &text,
                              const QString &mask = QStringLiteral("YYYY-MM-DD"));

    // Rounding of dateDiff; the default (an empty function) is to the nearest integer with halves
    // rounded up (2.5 -> 3, -2.5 -> -2).
    using Rounding = std::function<double(double)>;
    // (to - from) in units of "MS", "SEC", "MIN", "HOUR", "DAY", "WEEK", "MONTH" (365/12 days) or
    // "YEAR" (365 days), rounded. Without `to` the date given is the end and now the start. An
    // unknown unit (the names are exact, upper case) or a missing date gives NaN.
    static double dateDiff(const Value &from, const Value &to = Value::null(),
                           const QString &unit = QStringLiteral("MIN"),
                           const Rounding &rounding = {});
    // "H:MM" of |seconds|, seconds (cut towards zero) negative gives a leading "-", exactly zero
    // "00:00". With seconds -1 the seconds are (to - from); then missing dates give "".
    static QString getDurationInHoursMinutes(const Value &from, const Value &to,
                                             double seconds = -1);

    // Labels of codes ----------------------------------------------------------------------------
    // (utils_text.cpp) The label of the first row of the code table whose id loosely equals the
    // code, else tr("?"); the gender gives "Man", "Vrouw" or "Onbekend".
    static QString getRijbewijs(const Value &code);
    static QString getPersoneelsNummerType(const Value &code);
    static QString getContactType(const Value &code);
    static QString getGender(const Value &code);
    // (utils_text.cpp) The labels of every row whose id shares a bit with `bits` (both as 32-bit
    // integers), in row order, joined by the separator; "" when none.
    static QString getSelectedLabels(const Value &bits, const Value &rows,
                                     const QString &idField = QStringLiteral("id"),
                                     const QString &labelField = QStringLiteral("label"),
                                     const QString &separator = QStringLiteral(","));

    // Text and HTML ----------------------------------------------------------------------------
    // (utils_text.cpp) Null or missing text gives the empty text unless said otherwise.

    static QString ucfirst(const Value &text);
    // The text up to its first tag with its entities decoded; null when it begins with a tag.
    static Value htmlUnescape(const Value &text);
    // &, < and > as entities, quotes kept, the ends trimmed.
    static QString htmlEscape(const Value &text);
    // <a href="mailto:ADDRESS">ADDRESS</a> with the address escaped for HTML; "" for an empty
    // address, "@" or one that already holds "mailto:".
    static QString formatEmailLink(const Value &address);
    // Removes every tag except those named in `keep` (comma-separated names, any case); a "<"
    // followed by white space is no tag. Entities stay; the result is trimmed.
    static QString stripHtmlTags(const Value &html, const QString &keep = QString());
    // size="1", "8" to "12" (name in any case) become size="<size>"; no text gives "".
    static QString replaceFontSizes(const Value &html, int size = 22);
    // Every <FONT ...> rebuilt with FACE, COLOR and SIZE only, taken from the style record's
    // font, color and size where set, else from the tag. No style or no text: html unchanged.
    static Value replaceFontTags(const Value &html, const Value &style);
    // Line breaks removed, runs of white space made one blank, the ends trimmed.
    static QString stripNewlines(const Value &text);
    // CR LF, CR and LF each become <br/>.
    static QString nl2br(const Value &text);
    // The parts that are non-empty texts, joined.
    static QString joinArray(const Value &parts, const QString &separator);
    // The items that are not empty (null, false, 0, NaN, ""), or with a field the field of each
    // such item that has it, joined.
    static QString join(const Value &items, const QString &separator,
                        const Value &field = Value::null());
    // Each part trimmed, all joined (empty parts too), the whole trimmed.
    static QString trimJoin(const Value &parts, const QString &separator = QStringLiteral(" "));
    // Network
    // (utils_network.cpp) One process-wide idea of whether the network is reachable: the
    // verdict of the monitor that polls the configuration file's address, and after a server is
    // chosen that server's status file. On each change the flag flips, the picture is swapped,
    // a notice is raised without being shown and the monitor raises NETWORK_AVAILABLE or
    // NETWORK_UNAVAILABLE.
    static bool networkAvailable;
    static URLMonitor *networkMonitor;
    static QString pollUrl;
    static int pollInterval;
    static QUrl networkStatusIcon;
    static const QString NETWORK_AVAILABLE;
    static const QString NETWORK_UNAVAILABLE;
    static void initNetworkMonitor(bool start = true);
    static void updateNetworkMonitorUrl(const QString &url);
    static void startNetworkMonitor();
    static void stopNetworkMonitor();
    static void deinitNetworkMonitor();
    static void onStatusChange(bool available);
    // End of network

    // ---- Web view, XML files, values and page rights (utils_values.cpp) ----------------------

    // A native web view (a NativeWebView) on the application's stage in the viewport (x, y,
    // width, height), the address loaded, onLocationChange told of every new location. Null
    // where there is no stage or the platform has no web view (nothing is loaded then). The
    // caller owns it.
    using LocationChange = std::function<void(const QString &location)>;
    static QObject *loadUrlInStageWebView(const QString &url, int x = 0, int y = 0, int width = 0,
                                          int height = 0,
                                          const LocationChange &onLocationChange = {});
    // The XML file at that path inside the installation folder (read as UTF-8); a null document
    // when the file does not exist. Throws Error when it is not well-formed, and for a path that
    // leaves the folder.
    static QDomDocument loadXML(const QString &path);
    // The first value that is neither null nor undefined; undefined when there is none.
    static Value getNotNull(std::initializer_list<Value> values);
    static Value getNotNull(const QList<Value> &values);
    // A date as milliseconds since 1970-01-01 UTC; any other value as it is.
    static Value valueOf(const Value &value);
    // The first rights record whose page loosely equals `page` decides: true when its crud (an
    // integer or its text) holds every bit of `bits`. No list, or no record for the page: false.
    static bool hasPrivilege(const Value &rights, int page, int bits);

    // ---- Web-mapping requests (webmaps/utils_webmaps.cpp) --------------------------------------
    // Each request goes to googleApiBase() + its path through loadUrl; onResult gets the answer
    // text. Values are sent as given, after the functions' own forms ("+" and "|" joins, the
    // markers' "%7C"), with only "&", "#", "%", "=" and non-ASCII characters percent-encoded so
    // that no value adds or replaces a parameter. The key (setting google_api_key) goes with the
    // place search, place details and autocomplete requests only.

    static QString googleApiKey();  // setting google_api_key; no key in the code
    static QString googleApiBase(); // setting google_api_base: scheme and host
    static const QList<std::pair<const char *, const char *>> &googlePlacesTypes();

    static QString googleGetStaticMapUrl(const Record &options = Record());
    static void googlePlaces(const QString &location, const LoadComplete &onResult,
                             const LoadError &onError = {});
    static void googlePlacesOptions(const QString &location, const Record &options,
                                    const LoadComplete &onResult, const LoadError &onError = {});
    static void googleMapsPlacesDetails(const QString &reference, const LoadComplete &onResult,
                                        const LoadError &onError = {});
    static void googleMapsAutocomplete(const QString &input, const LoadComplete &onResult,
                                       const LoadError &onError = {});
    static void googlePlacesAutocomplete(const QString &input, const LoadComplete &onResult,
                                         const LoadError &onError = {});
    // Writes radius 100 into the caller's options when they have no radius entry.
    static void googlePlacesAutocompleteOptions(const QString &input, const Record &options,
                                                const LoadComplete &onResult,
                                                const LoadError &onError = {});
    static void googleMapsGeocode(const QString &address, const LoadComplete &onResult,
                                  const LoadError &onError = {});
    static void googleMapsReverseGeocode(const QString &location, const LoadComplete &onResult,
                                         const LoadError &onError = {});
    // A list destination loses its last element, the destination; the rest are waypoints.
    static void googleMapsDirections(const QString &origin, const Value &destination,
                                     const LoadComplete &onResult, const LoadError &onError = {});
    static void googleMapsRouteMatrix(const Value &origins, const Value &destinations,
                                      const LoadComplete &onResult, const LoadError &onError = {});
    // The results of an answer text (its results, predictions or routes) when its status is
    // "OK"; else an empty list. A place-details answer gives an empty list and its one result
    // through `result`. Throws Error for an answer that is no JSON record.
    static List googleGetResultsFromEvent(const QString &answer, Value *result = nullptr);
    static QString googleMapsDirectionError(const Value &answer);
    static Record googleGetAddressParts(const Value &components);
    static QString googlePlacesType(const Value &types);
    static bool isLatLng(const QString &text);

    // Notices
    // The one notice panel of the application, made at the first use of either function.
    static Notifier *notifier();
    // Raises a notice (a record: type, title, message, date, icon) on the panel, which moves into
    // the active view. Without a notice it only reopens the panel; with show false nothing is
    // shown. A notice repeating the newest one within a second is dropped. See Notifier::raise.
    static void notify(const Value &notice = Value::null(), bool show = true);
    // End of notices
};
