// Media, user and action functions of the controller: media folders and elements, one media item
// shown by its kind, uploads into the personal folder, and the action check.

#include "controller.h"

#include "assets.h"
#include "constants.h"
#include "filetype.h"
#include "imageutil.h"
#include "korvaneservices.h"
#include "soapsequence.h"
#include "utils.h"

#include "runtime/clock.h"
#include "runtime/guard.h"
#include "runtime/settings.h"

#include <QPointer>
#include <QUrl>

#include <cmath>

// These screens stay null until the program assigns them; viewMediaItem throws when the one it
// needs is still null.
ViewClass Controller::imageView = nullptr;
ViewClass Controller::fileStageWebView = nullptr;
ViewClass Controller::fileSaveAndOpenView = nullptr;
// Compared with the name field of the user's folders to find the personal one; see
// getPersoonlijkeFolderResult.
const QString Controller::PersonalFolderName = QStringLiteral("$PERSOONLIJK");

namespace {

const QString MediaService = QStringLiteral("MediaService");

// An empty callback cannot be called, so a missing fault handler is replaced here by
// handleSoapFault before the call goes out.
FaultCallback orSoapFault(const FaultCallback &onFault)
{
    return onFault ? onFault : FaultCallback(Controller::handleSoapFault);
}

// The fallback is what a call does when its caller passes no result callback. The upload chain
// below hangs on this: each step's default handler starts the next step.
ResultCallback orDefault(const ResultCallback &onResult, void (*fallback)(const ResultEvent &))
{
    return onResult ? onResult : ResultCallback(fallback);
}

// {object_id: id} for an integer; a record as it is; none gives `fallback`.
Value objectRecord(const Value &object, const Value &fallback = Value())
{
    if (object.isNullish())
        return fallback;
    if (object.isNumber())
        return Record{{"object_id", object.toInt()}};
    return object;
}

// The result as an integer; 0 when it is no whole number.
int wholeNumber(const Value &value)
{
    // 12.0 gives 12, while 12.5, NaN and 3000000000 give 0. The bound keeps the cast to int
    // defined; since it tests the absolute value, -2147483648 gives 0 as well.
    const double n = value.toNumber();
    if (!std::isfinite(n) || n != std::floor(n) || std::abs(n) > 2147483647.0)
        return 0;
    return int(n);
}

QString textOf(const Value &value)
{
    // Null and undefined become an empty string, so callers can test isEmpty() for a missing
    // field.
    return value.isNullish() ? QString() : value.toString();
}

} // namespace

// ---- media folders and elements ----------------------------------------------------------------

CallHandle Controller::loadMedia(const Value &object, const ResultCallback &onResult,
                                 const FaultCallback &onFault)
{
    // A number such as 42 is sent as {options: {object_id: 42}}. A record is copied one level
    // deep, so its nested values are still shared with the caller; any other value goes out as it
    // came.
    Value args = object;
    if (object.isNumber())
        args = Record{{"options", Record{{"object_id", object.toInt()}}}};
    else if (object.isRecord())
        args = object.toRecord().shallowCopy(); // the ticket goes on a record of our own
    return callSoapServiceTicketOperation(MediaService, QStringLiteral("getElementFolders"), args,
                                          orDefault(onResult, handleMediaResult),
                                          orSoapFault(onFault));
}

void Controller::handleMediaResult(const ResultEvent &event)
{
    viewMedia(event.result);
}

// Empty on purpose of its signature alone: a loadMedia call without its own onResult ends here and
// shows nothing.
void Controller::viewMedia(const Value &) {}

void Controller::processMediaResult(const ResultEvent &event)
{
    // The elements are changed in place, so event.result itself carries the added fields
    // afterwards.
    processMediaElements(event.result["elements"]);
}

void Controller::processMediaElements(const Value &elements)
{
    for (const Value &element : Utils::itemsOf(elements))
        processMediaElement(element);
}

// Adds the fields a list row reads: title, sub_title and icon, with a stock picture for known
// document types. The record is a shared handle, so set() writes to the caller's element; other
// values than records are skipped.
void Controller::processMediaElement(const Value &element)
{
    if (!element.isRecord())
        return;
    Record e = element.toRecord();
    e.set("title", e.value("name"));
    e.set("sub_title", e.value("media_category_name"));
    const QString name = textOf(e.value("name"));
    QString ext = Utils::getFileExt(name);
    // A name without a dot has no extension to offer, so the preview address is asked instead.
    if (!name.contains(QLatin1Char('.')))
        ext = Utils::getFileExt(textOf(e.value("preview_url")));
    if (exts.contains(ext)) {
        // The picture name uses the first three letters of the extension: both "doc" and "docx"
        // would give "ImgDoc".
        const QString picture = QStringLiteral("Img") + ext.left(1).toUpper() + ext.mid(1, 2);
        e.set("preview_url", Assets::picture(picture).toString());
    }
    // Must come last, because the preview_url may just have been replaced by the stock picture.
    e.set("icon", e.value("preview_url"));
}

// Picks how to open an item from its media type first and its extension second. A MediaItemView
// comes back only when push is false and one of our screens shows the item; nullopt means the item
// was no record, was pushed, or was handed to something else to open.
std::optional<Controller::MediaItemView> Controller::viewMediaItem(const Value &item, bool push)
{
    if (!item.isRecord())
        return std::nullopt;
    Record data = item.toRecord();
    QString address = textOf(data.value("url"));
    if (address.isEmpty())
        address = textOf(data.value("preview_url"));
    const QString name = textOf(data.value("name"));
    // The name decides when it has a dot, otherwise the address does. A name "report.pdf"
    // therefore wins over an address that ends differently.
    const QString ext =
        name.contains(QLatin1Char('.')) ? Utils::getFileExt(name) : Utils::getFileExt(address);
    QString mediaType = textOf(data.value("mime_type"));
    if (mediaType.isEmpty())
        mediaType = textOf(data.value("preview_mime_type"));

    // Shared ending of the branches that use a screen. The null check comes before push is looked
    // at, so a missing screen throws in both modes.
    const auto show = [&](ViewClass view, const char *what) -> std::optional<MediaItemView> {
        if (!view)
            throw Error(QStringLiteral("No %1 screen is set up to show this media item.")
                            .arg(QLatin1String(what)));
        if (!push)
            return MediaItemView{view, data};
        pushView(view, data);
        return std::nullopt;
    };

    // Tested before the extension, so an image goes to the picture screen even if its extension is
    // in exts. The screen gets its address in source, which is set on the item's own record.
    if (Utils::getMimeType(mediaType) == QLatin1String("image")) {
        data.set("source", address);
        return show(imageView, "picture");
    }
    if (exts.contains(ext)) {
        // The order matters: iOS and desktop are settled first, so the openLocalFilesDirect
        // setting counts only on the remaining platforms.
        if (Utils::isIos())
            return show(fileStageWebView, "document");
        if (Utils::isDesktop()) {
            Utils::openWithSystem(QUrl(address));
            return std::nullopt;
        }
        if (Utils::session.value(QStringLiteral("openLocalFilesDirect")).toBool()) {
            // A name from the back-end that is no plain file name is refused there.
            Utils::FileSaveAndOpen(address, name);
            return std::nullopt;
        }
        return show(fileSaveAndOpenView, "download");
    }
    if (mediaType == QLatin1String("test")) {
        // The address is the video's id: it stays one query value on the watch page.
        const QString watch = Settings::value(QStringLiteral("video_watch_url"),
                                              QStringLiteral("https://www.youtube.com/watch?v="));
        // Encoding turns an id "a&b=c" into "a%26b%3Dc", so its signs cannot start a second query
        // parameter.
        address = watch + QString::fromLatin1(QUrl::toPercentEncoding(address));
    }
    // What is neither an image nor a known document type is left to the system, whatever push
    // says.
    Utils::openWithSystem(QUrl(address));
    return std::nullopt;
}

// ---- personal folder ----------------------------------------------------------------------------

CallHandle Controller::getElementFolders(const Value &object, const ResultCallback &onResult,
                                         const FaultCallback &onFault)
{
    // Without an object the query is for the current user; a number becomes {object_id: number}.
    const Value query = objectRecord(object, Record{{"object_id", KorvaneServices::USER_ID}});
    ResultCallback result = orDefault(onResult, setPersoonlijkeFolderIdResult);
    // While the personal folder id is still 0, an answer about the current user's folders is also
    // used to learn it. Once the id is known, or for another object, the caller's callback runs
    // alone.
    if (KorvaneServices::USER_PERSONAL_FOLDER_ID == 0
        && query["object_id"].looseEquals(Value(KorvaneServices::USER_ID))) {
        // The user's own folders: note the personal folder before the caller hears of them.
        result = [result](const ResultEvent &event) {
            setPersoonlijkeFolderIdResult(event);
            result(event);
        };
    }
    return callSoapTicketOperation(QStringLiteral("getElementFolders"), List{query}, result,
                                   orSoapFault(onFault));
}

// The callback receives the whole getElementFolders answer, not just the one folder;
// getPersoonlijkeFolderResult picks it out.
CallHandle Controller::getPersoonlijkeFolder(const ResultCallback &onResult,
                                             const FaultCallback &onFault)
{
    return getElementFolders(Record{{"object_id", KorvaneServices::USER_ID}}, onResult, onFault);
}

// Gives an empty Value both when the answer has no folders and when none bears PersonalFolderName,
// so callers test isRecord().
Value Controller::getPersoonlijkeFolderResult(const ResultEvent &event)
{
    const Value folders = event.result["folders"];
    if (folders.isNullish())
        return Value();
    const Value folder = Utils::findValue(folders, QStringLiteral("name"), PersonalFolderName);
    return folder.isRecord() ? folder : Value();
}

// An answer without the folder, or with a folder without id, leaves the stored id alone. If that
// was 0, the next getElementFolders call for the user tries again.
void Controller::setPersoonlijkeFolderIdResult(const ResultEvent &event)
{
    const Value folder = getPersoonlijkeFolderResult(event);
    if (folder.isRecord() && !folder["id"].isNullish())
        KorvaneServices::USER_PERSONAL_FOLDER_ID = folder["id"].toInt();
}

// The returned number is the stored id, which can be an earlier one, or 0, when this answer held
// no personal folder.
int Controller::setAndGetPersoonlijkeFolderIdResult(const ResultEvent &event)
{
    setPersoonlijkeFolderIdResult(event);
    return KorvaneServices::USER_PERSONAL_FOLDER_ID;
}

// ---- upload chain on MediaService
// ------------------------------------------------------------------

CallHandle Controller::uploadFile(const Record &file, const ResultCallback &onResult,
                                  const FaultCallback &onFault)
{
    // Starts a chain of uploadFile, createMediaElement and addElementFolderElement. The default
    // handlers drive it, so a caller that passes onResult gets the upload's answer and has to take
    // the next steps itself.
    const CallHandle handle = callSoapServiceTicketOperation(
        MediaService, QStringLiteral("uploadFile"), List{file.value("name"), file.value("data")},
        orDefault(onResult, uploadFileResult), orSoapFault(onFault));
    // The next step needs the file name, but reads only an id from the answer, so the name travels
    // on the handle and uploadFileResult reads it back from event.token.
    if (handle)
        handle->setValue(QStringLiteral("params"), Record{{"name", file.value("name")}});
    return handle;
}

void Controller::uploadFileResult(const ResultEvent &event)
{
    const Value params = event.token ? event.token->value(QStringLiteral("params")) : Value();
    // No callbacks are passed on, so a fault from here on goes to handleSoapFault and not to the
    // onFault given to uploadFile. An answer that is no whole number is sent as upload_id 0.
    createMediaElement(Record{{"name", params["name"]},
                              {"upload_id", wholeNumber(event.result)},
                              {"user_id", KorvaneServices::USER_ID}});
}

CallHandle Controller::createMediaElement(const Record &record, const ResultCallback &onResult,
                                          const FaultCallback &onFault)
{
    // The user id is a default: a user_id in the record replaces it, as the record is merged over
    // it.
    Record args{{"user_id", KorvaneServices::USER_ID}};
    Utils::mergeObjects(args, record);
    return callSoapServiceTicketOperation(MediaService, QStringLiteral("createMediaElement"), args,
                                          orDefault(onResult, createMediaElementResult),
                                          orSoapFault(onFault));
}

void Controller::createMediaElementResult(const ResultEvent &event)
{
    // No folder is named, so addElementFolderElement fills in USER_PERSONAL_FOLDER_ID. That id
    // must have been learned before this chain runs; uploadMediaFileToFolder has a lookup step for
    // the case that it is not.
    addElementFolderElement(Record{{"element_id", wholeNumber(event.result)}});
}

CallHandle Controller::addElementFolderElement(const Record &record, const ResultCallback &onResult,
                                               const FaultCallback &onFault)
{
    Record p{{"element_folder_id", KorvaneServices::USER_PERSONAL_FOLDER_ID},
             {"element_id", 0},
             {"media_category", 0},
             {"ref_object_type", 0},
             {"ref_id", 0}};
    Utils::mergeObjects(p, record);
    // The operation takes its arguments by position, so this order is part of the call. Fields of
    // the record other than these are not sent.
    const List args{p.value("element_folder_id"), p.value("element_id"), p.value("media_category"),
                    p.value("ref_object_type"), p.value("ref_id")};
    return callSoapServiceTicketOperation(MediaService, QStringLiteral("addElementFolderElement"),
                                          args, orDefault(onResult, addElementFolderElementResult),
                                          orSoapFault(onFault));
}

void Controller::addElementFolderElementResult(const ResultEvent &) {}

CallHandle Controller::getMediaElement(const Value &element, const ResultCallback &onResult,
                                       const FaultCallback &onFault)
{
    // The copy keeps additions made on the way out off the caller's record; wrapping it in a list
    // makes it one positional argument.
    const Value item = element.isRecord() ? Value(element.toRecord().shallowCopy()) : element;
    return callSoapServiceTicketOperation(MediaService, QStringLiteral("getMediaElement"),
                                          List{item}, orDefault(onResult, getMediaElementResult),
                                          orSoapFault(onFault));
}

void Controller::getMediaElementResult(const ResultEvent &) {}

CallHandle Controller::getObjectAccessibleActions(int objectId, const ResultCallback &onResult,
                                                  const FaultCallback &onFault)
{
    return callSoapTicketOperation(QStringLiteral("getObjectAccessibleActions"), List{objectId},
                                   orDefault(onResult, getObjectAccessibleActionsResult),
                                   orSoapFault(onFault));
}

void Controller::getObjectAccessibleActionsResult(const ResultEvent &) {}

CallHandle Controller::template_(const Value &object, const ResultCallback &onResult,
                                 const FaultCallback &onFault)
{
    // The argument is sent even without an object, then as an explicit null, so the list keeps its
    // length of one.
    return callSoapTicketOperation(QStringLiteral("template"),
                                   List{objectRecord(object, Value::null())},
                                   orDefault(onResult, templateResult), orSoapFault(onFault));
}

void Controller::templateResult(const ResultEvent &) {}

// ---- folder upload
// ---------------------------------------------------------------------------------

void Controller::saveObjectMedia(const Value &object, QQuickItem *component,
                                 const ResultCallback &onResult, const FaultCallback &onFault)
{
    // The copy keeps the added data field off the caller's record. Anything but a record is taken
    // as the ref_id.
    Record copy = object.isRecord() ? Utils::copyObject(object.toRecord())
                                    : Record{{"ref_id", object.toInt()}};
    // The component is drawn to a JPG only when the caller brought no data of its own; otherwise
    // it is not used.
    if (!copy.has(QStringLiteral("data")))
        copy.set("data",
                 Value::bytes(ImageUtil::encodeToJpg(component, ImageUtil::DefaultJpgQuality)));
    uploadMediaFileToFolder(copy, onResult, onFault);
}

// Runs the whole upload as one sequence over a shared bag of fields, reporting once to onResult or
// onFault. Unlike the uploadFile chain, it can look up the target folder first.
void Controller::uploadMediaFileToFolder(const Record &record, const ResultCallback &onResult,
                                         const FaultCallback &onFault)
{
    Record bag{{"user_id", KorvaneServices::USER_ID},
               {"element_folder_id", KorvaneServices::USER_PERSONAL_FOLDER_ID},
               {"prefix", "Media"},
               {"ext", ""},
               {"ref_id", 0},
               {"media_category", 0},
               {"ref_object_type", 0}};
    Utils::mergeObjects(bag, record);
    // A given name is kept. Otherwise it is made of prefix, time and extension, as in "Media", the
    // formatted time and ".jpg", with the extension read from the data's bytes if none was given.
    if (textOf(bag.value("name")).isEmpty()) {
        if (textOf(bag.value("ext")).isEmpty())
            bag.set("ext", FileType::checkBytesExt(bag.value("data").toBytes()));
        bag.set("name",
                textOf(bag.value("prefix")) + QStringLiteral(" ")
                    + Utils::formatDate(Clock::now(), Constants::FORMAT_EXCEL_EXPORT_DATE_TIME)
                    + QStringLiteral(".") + textOf(bag.value("ext")));
    }

    QList<SoapSequence::Step> steps;
    const int known = KorvaneServices::USER_PERSONAL_FOLDER_ID;
    // The folder lookup is skipped only if the personal folder is known and the bag still names
    // both this user and that folder. With the id at 0, or with another user_id, getUserFolder
    // goes first and fills element_folder_id.
    const bool personal = known != 0
        && bag.value("user_id").looseEquals(Value(KorvaneServices::USER_ID))
        && bag.value("element_folder_id").looseEquals(Value(known));
    if (!personal)
        steps.append(
            {QStringLiteral("getUserFolder"), {}, List{"user_id"}, "element_folder_id", {}, {}});
    // Each result field feeds a later step: upload_id goes into createMediaElement and element_id
    // into addElementFolderElement, so these steps cannot change places.
    steps.append({QStringLiteral("uploadFile"), {}, List{"name", "data"}, "upload_id", {}, {}});
    steps.append({QStringLiteral("createMediaElement"),
                  {},
                  List{List{"name", "upload_id", "user_id"}},
                  "element_id",
                  {},
                  {}});
    steps.append(
        {QStringLiteral("addElementFolderElement"),
         {},
         List{"element_folder_id", "element_id", "media_category", "ref_object_type", "ref_id"},
         Value(),
         {},
         {}});

    // The sequence lives until its end or its first fault.
    auto *sequence = new SoapSequence(steps);
    // The callbacks hold this guard instead of the bare pointer, so they can tell if the sequence
    // has already been destroyed.
    QPointer<SoapSequence> guard(sequence);
    const FaultCallback fault = orSoapFault(onFault);
    sequence->start(
        bag,
        [guard, onResult](const ResultEvent &event) {
            // deleteLater() is needed because the sequence is still running this callback; the
            // object goes once control is back in the event loop. Asking for it before the
            // caller's function also covers a caller that throws.
            if (guard)
                guard->deleteLater();
            if (onResult)
                onResult(event);
        },
        [guard, fault](const FaultEvent &event) {
            if (guard)
                guard->deleteLater();
            fault(event);
        });
}

// ---- action check
// ------------------------------------------------------------------------------------

CallHandle Controller::userHasObjectAction(const Record &query, const BoolCallback &onResult,
                                           const FaultCallback &onFault)
{
    // The server lists the allowed actions, and checkUserHasObjectAction turns that list into a
    // yes or no. On a fault only onFault runs; onResult is not called with false.
    const CallHandle handle = getObjectAccessibleActions(query.value("object_id").toInt(),
                                                         checkUserHasObjectAction, onFault);
    if (handle) {
        // Both the query and the return function sit on the handle because the check is a plain
        // function without captures. When the dispatcher re-sends a call, copyCallerValues takes
        // both over to the new handle.
        handle->setValue(QStringLiteral("params"), query);
        // The caller's answer travels on the handle as its return function.
        handle->resultFunction = [onResult](const ResultEvent &event) {
            if (onResult)
                onResult(event.result.toBool());
        };
    }
    return handle;
}

void Controller::checkUserHasObjectAction(const ResultEvent &event)
{
    // Without a return function there is nobody to answer.
    if (!event.token || !event.token->resultFunction)
        return;
    const Value actionId = event.token->value(QStringLiteral("params"))["action_id"];
    // Stays false for an empty list, so an action counts as allowed only if the answer names it.
    bool holds = false;
    for (const Value &action : Utils::itemsOf(event.result["actions"]))
        holds = holds || action.looseEquals(actionId);
    // The event passed on has the boolean as its result in place of the action list; the token and
    // message are kept.
    event.token->resultFunction(ResultEvent{holds, event.token, event.message});
}
