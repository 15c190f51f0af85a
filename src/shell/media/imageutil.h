#pragma once

// Picture functions: a user-interface item drawn into a bitmap, bitmaps encoded as JPEG or PNG,
// and bitmaps turned into bytes and back, both as raw pixels and in a compressed serialised
// form of our own. Static only.
//
// Raw pixels: one 32-bit value per pixel, A R G B (not premultiplied), most significant byte
// first, rows from the top, left to right; no header, 4 x w x h bytes.
// Serialised bitmap: a zlib stream (RFC 1950) of the width as an unsigned 32-bit big-endian value
// followed by the raw pixels. The height is not stored: h = (length - 4) / 4 / w, whole rows.

#include <QByteArray>
#include <QImage>
#include <QString>

#include <functional>
#include <optional>

class QQuickItem;

class ImageUtil
{
public:
    ImageUtil() = delete;

    // An encoder of one format; quality -1 is the format's default.
    struct Encoder
    {
        QByteArray format; // "JPG" or "PNG"
        QString contentType;
        int quality = -1;
        QByteArray encode(const QImage &image) const;
    };
    static const Encoder jpgEnc;
    static const Encoder pngEnc;
    static constexpr int DefaultJpgQuality = 50;

    struct Snapshot
    {
        QByteArray data;
        QString contentType;
        int width = 0;
        int height = 0;
    };
    // The item drawn as getBitmapData draws it, at its window's pixel ratio, encoded.
    static Snapshot imageSnapshot(QQuickItem *component, const Encoder &encoder = jpgEnc);

    static QByteArray encodeToJpg(QQuickItem *component, int quality = DefaultJpgQuality);
    static QByteArray encodeToPng(QQuickItem *component);
    static QByteArray encodeBitmapDataToJpg(const QImage &bitmap, int quality = DefaultJpgQuality);
    static QByteArray encodeBitmapDataToPng(const QImage &bitmap);

    // An image item whose source is a byte array gives that array as it is; anything else the
    // raw pixels of getBitmapData.
    static QByteArray getByteArray(QQuickItem *component);
    // The item's own "bitmapData" property when it has one; else a bitmap of the item's size in
    // whole pixels, opaque white, with the item itself (and its children) drawn into it as it
    // looks now, without its own position, scale or rotation; what lies under or over it on the
    // window is not in it. An item that no shown window draws gives the white bitmap; an item of
    // no size a null image.
    static QImage getBitmapData(QQuickItem *component);

    static QByteArray encodeBitmap(const QImage &bitmap);
    // Decompressed into a new array of at most maxBytes. Anything that is no serialised bitmap
    // (no zlib stream, too large, width 0, no whole row) writes the trace line
    // "BitmapSerialize error uncompressing bytes" and gives nothing.
    static constexpr qsizetype DefaultDecodeLimit = 64 * 1024 * 1024;
    static std::optional<QImage> decodeBytes(const QByteArray &bytes,
                                             qsizetype maxBytes = DefaultDecodeLimit);

    static QByteArray bitmapToByteArray(const QImage &bitmap);
    static QByteArray bitmapDataToByteArray(const QImage &bitmap);
    // Decodes an encoded picture (JPEG, PNG, ...) on the event loop and calls back with its
    // bitmap; bytes that hold no picture call back with a null image.
    static void byteArrayToBitmapData(const QByteArray &bytes,
                                      const std::function<void(const QImage &)> &callback);

    // zlib helpers (RFC 1950): compress, and inflate refusing outputs beyond the limit.
    static QByteArray zlibCompress(const QByteArray &data);
    static std::optional<QByteArray> zlibUncompress(const QByteArray &data, qsizetype maxBytes);
};
