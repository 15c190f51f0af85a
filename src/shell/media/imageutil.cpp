/*
 * Draws Qt Quick items into images and converts images to and from encoded pictures, raw pixels
 * and a compressed form. The item functions get their image from getBitmapData, or for a snapshot
 * first from drawnAlone at screen resolution, and pass it to an Encoder or to
 * bitmapDataToByteArray. encodeBitmap and decodeBytes are each other's inverse and rest on the two
 * zlib helpers. Failure shows as a null image, an empty array or an empty optional, so callers
 * test the result.
 */
#include "imageutil.h"

#include "runtime/guard.h"
#include "shelllog.h"

#include <QBuffer>
#include <QDebug>
#include <QPainter>
#include <QQuickItem>
#include <QQuickItemGrabResult>
#include <QQuickWindow>
#include <QTimer>
#include <QtEndian>

#include <zlib.h>

// Snapshots use this encoder unless told otherwise, so they get the format's default quality and
// not DefaultJpgQuality, which applies to the encodeToJpg functions.
const ImageUtil::Encoder ImageUtil::jpgEnc{"JPG", QStringLiteral("image/jpeg"), -1};
const ImageUtil::Encoder ImageUtil::pngEnc{"PNG", QStringLiteral("image/png"), -1};

QByteArray ImageUtil::Encoder::encode(const QImage &image) const
{
    QByteArray out;
    if (image.isNull())
        return out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format.constData(), quality);
    return out;
}

namespace {

// The item and its children drawn on their own, in the item's coordinates (its own position,
// scale and rotation left out), into an image of pixelSize. The scene graph draws it as one of
// its layers: the grab is asked for, then one frame of the window is rendered at once (the
// window's own grab renders synchronously, and the item's grab is taken during that frame).
// Nothing without a shown window, as nothing draws the item then.
QImage drawnAlone(QQuickItem *item, const QSize &pixelSize)
{
    QQuickWindow *window = item->window();
    if (!window || !window->isVisible() || pixelSize.isEmpty())
        return QImage();
    // The result object is held until the frame below has been rendered, since its image is filled
    // in only then.
    const QSharedPointer<QQuickItemGrabResult> grab = item->grabToImage(pixelSize);
    if (!grab)
        return QImage();
    window->grabWindow();
    const QImage image = grab->image();
    if (image.isNull())
        qCDebug(lcImageUtil) << "the item could not be drawn";
    return image;
}

// Opaque white of that size with the drawing over it.
QImage overWhite(const QSize &size, const QImage &drawn)
{
    QImage bitmap(size, QImage::Format_ARGB32);
    bitmap.fill(Qt::white);
    if (!drawn.isNull()) {
        QPainter painter(&bitmap);
        // Drawing into the full rectangle scales the grab if its size differs from the bitmap's.
        // The block ends the painter before the image is handed on.
        painter.drawImage(QRect(QPoint(0, 0), size), drawn);
    }
    return bitmap;
}

QSize wholePixels(QQuickItem *item)
{
    // Fractions are cut off: 99.9 by 40.5 becomes 99 by 40, and an item less than one pixel wide
    // or high counts as empty.
    return QSize(int(item->width()), int(item->height()));
}

} // namespace

QImage ImageUtil::getBitmapData(QQuickItem *component)
{
    if (!component)
        return QImage();
    // Any valid value ends the search here, even one that holds a null image; the item is then not
    // drawn.
    const QVariant own = component->property("bitmapData");
    if (own.isValid())
        return own.value<QImage>();
    const QSize size = wholePixels(component);
    if (size.isEmpty())
        return QImage();
    return overWhite(size, drawnAlone(component, size));
}

ImageUtil::Snapshot ImageUtil::imageSnapshot(QQuickItem *component, const Encoder &encoder)
{
    Snapshot snap;
    if (!component)
        return snap;
    // At the screen's resolution: the item drawn alone at its window's pixel ratio.
    QImage image;
    // An item with its own bitmapData skips this and keeps that bitmap's size, whatever the pixel
    // ratio. Otherwise a 100 by 40 item at ratio 1.5 is drawn at 150 by 60, and the snapshot
    // reports those pixel sizes.
    if (!component->property("bitmapData").isValid() && component->window()) {
        const QSize size =
            wholePixels(component) * component->window()->effectiveDevicePixelRatio();
        const QImage drawn = drawnAlone(component, size);
        if (!drawn.isNull())
            image = overWhite(size, drawn);
    }
    // Reached with a null image when the item has its own bitmap or could not be drawn; in the
    // latter case the result has the item's unscaled size.
    if (image.isNull())
        image = getBitmapData(component);
    if (image.isNull())
        return snap;
    snap.data = encoder.encode(image);
    snap.contentType = encoder.contentType;
    snap.width = image.width();
    snap.height = image.height();
    return snap;
}

QByteArray ImageUtil::encodeToJpg(QQuickItem *component, int quality)
{
    return encodeBitmapDataToJpg(getBitmapData(component), quality);
}

QByteArray ImageUtil::encodeToPng(QQuickItem *component)
{
    return encodeBitmapDataToPng(getBitmapData(component));
}

QByteArray ImageUtil::encodeBitmapDataToJpg(const QImage &bitmap, int quality)
{
    return Encoder{"JPG", QStringLiteral("image/jpeg"), quality}.encode(bitmap);
}

QByteArray ImageUtil::encodeBitmapDataToPng(const QImage &bitmap)
{
    return Encoder{"PNG", QStringLiteral("image/png"), -1}.encode(bitmap);
}

QByteArray ImageUtil::getByteArray(QQuickItem *component)
{
    if (!component)
        return QByteArray();
    // The type must match exactly because QVariant would also turn a string into a byte array, and
    // a source given as text would come back as its characters.
    const QVariant source = component->property("source");
    if (source.metaType() == QMetaType::fromType<QByteArray>())
        return source.toByteArray();
    return bitmapDataToByteArray(getBitmapData(component));
}

QByteArray ImageUtil::bitmapToByteArray(const QImage &bitmap)
{
    return bitmapDataToByteArray(bitmap);
}

QByteArray ImageUtil::bitmapDataToByteArray(const QImage &bitmap)
{
    if (bitmap.isNull())
        return QByteArray();
    // Converting first gives one known layout and undoes premultiplied alpha, so the loop can read
    // each line as QRgb values.
    const QImage argb = bitmap.convertToFormat(QImage::Format_ARGB32);
    // The cast comes first so that the product is computed in qsizetype; 30000 x 20000 x 4 does
    // not fit an int.
    QByteArray out(qsizetype(argb.width()) * argb.height() * 4, Qt::Uninitialized);
    uchar *p = reinterpret_cast<uchar *>(out.data());
    for (int y = 0; y < argb.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        // QRgb is stored in the machine's byte order; writing it big-endian puts alpha first, so
        // 0x80FF4020 becomes 80 FF 40 20.
        for (int x = 0; x < argb.width(); ++x, p += 4)
            qToBigEndian<quint32>(line[x], p);
    }
    return out;
}

QByteArray ImageUtil::encodeBitmap(const QImage &bitmap)
{
    QByteArray plain(4, Qt::Uninitialized);
    // A null image is written as width 0 with no pixels, which decodeBytes refuses. A 2 by 1 image
    // makes 4 + 8 = 12 bytes before compression.
    qToBigEndian<quint32>(quint32(bitmap.isNull() ? 0 : bitmap.width()), plain.data());
    plain += bitmapDataToByteArray(bitmap);
    return zlibCompress(plain);
}

std::optional<QImage> ImageUtil::decodeBytes(const QByteArray &bytes, qsizetype maxBytes)
{
    const auto fail = [] {
        qCDebug(lcImageUtil).noquote() << "BitmapSerialize error uncompressing bytes";
        return std::optional<QImage>();
    };
    // The limit counts the four width bytes as well as the pixels.
    const std::optional<QByteArray> plain = zlibUncompress(bytes, maxBytes);
    if (!plain || plain->size() < 4)
        return fail();
    // Read as signed, so a width with the top bit set turns negative and is refused below.
    const qint32 width = qFromBigEndian<qint32>(plain->constData());
    if (width <= 0)
        return fail();
    // Integer division drops an incomplete last row: with width 3 and 40 pixel bytes there are 10
    // pixels, so 3 rows, and the tenth pixel is ignored.
    const qsizetype height = (plain->size() - 4) / 4 / width;
    if (height <= 0 || height > std::numeric_limits<int>::max())
        return fail();
    QImage bitmap(width, int(height), QImage::Format_ARGB32);
    // QImage is null when the size is too large for it or the memory cannot be had; writing its
    // lines would then be invalid.
    if (bitmap.isNull())
        return fail();
    const uchar *p = reinterpret_cast<const uchar *>(plain->constData()) + 4;
    for (int y = 0; y < bitmap.height(); ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(bitmap.scanLine(y));
        for (int x = 0; x < width; ++x, p += 4)
            line[x] = qFromBigEndian<quint32>(p);
    }
    return bitmap;
}

void ImageUtil::byteArrayToBitmapData(const QByteArray &bytes,
                                      const std::function<void(const QImage &)> &callback)
{
    // The callback runs from the event loop, not within this call. The lambda holds its own
    // copies, so the caller's bytes and callback may go before then.
    QTimer::singleShot(0, guarded([bytes, callback] {
                           QImage image = QImage::fromData(bytes);
                           if (image.isNull())
                               qCDebug(lcImageUtil).noquote()
                                   << "ImageUtil: the bytes hold no picture";
                           else
                               image = image.convertToFormat(QImage::Format_ARGB32);
                           if (callback)
                               callback(image);
                       }));
}

QByteArray ImageUtil::zlibCompress(const QByteArray &data)
{
    // Goes in as the room available and comes back from compress2 as the length written, to which
    // the array is then cut.
    uLongf size = compressBound(uLong(data.size()));
    QByteArray out(qsizetype(size), Qt::Uninitialized);
    if (compress2(reinterpret_cast<Bytef *>(out.data()), &size,
                  reinterpret_cast<const Bytef *>(data.constData()), uLong(data.size()),
                  Z_DEFAULT_COMPRESSION)
        != Z_OK)
        return QByteArray();
    out.resize(qsizetype(size));
    return out;
}

std::optional<QByteArray> ImageUtil::zlibUncompress(const QByteArray &data, qsizetype maxBytes)
{
    if (data.isEmpty())
        return std::nullopt;
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        return std::nullopt;
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData()));
    stream.avail_in = uInt(data.size());
    QByteArray out;
    char chunk[16384];
    int status = Z_OK;
    // Inflates one chunk per turn until the end marker or an error; Z_OK means only that more may
    // follow.
    while (status == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef *>(chunk);
        stream.avail_out = sizeof chunk;
        status = inflate(&stream, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END)
            break;
        const qsizetype produced = qsizetype(sizeof chunk - stream.avail_out);
        // Tested before appending, so the output does not grow past the limit however far a small
        // input expands. Exactly maxBytes is still accepted.
        if (out.size() + produced > maxBytes) {
            // The chunk that goes over the limit may arrive with Z_STREAM_END, which would pass
            // the final check with that chunk missing.
            status = Z_MEM_ERROR;
            break;
        }
        out.append(chunk, produced);
        if (status == Z_OK && produced == 0 && stream.avail_in == 0) {
            status = Z_DATA_ERROR; // the stream ends before its end marker
            break;
        }
    }
    // Each way out of the loop leads here, so zlib's state is released on failure too.
    inflateEnd(&stream);
    if (status != Z_STREAM_END)
        return std::nullopt;
    return out;
}
