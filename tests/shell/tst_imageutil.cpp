// Image encoding: raw ARGB pixels, the serialised bitmap byte for byte and back, streams that
// are no serialised bitmap, the output limit, JPEG and PNG of an item, and the item's bitmap.

#include "filetype.h"
#include "imageutil.h"

#include <QPainter>
#include <QQuickItem>
#include <QQuickPaintedItem>
#include <QQuickWindow>
#include <QtEndian>
#include <QtTest>

namespace {

// The red / fully transparent 2 x 1 bitmap.
QImage twoByOne()
{
    QImage image(2, 1, QImage::Format_ARGB32);
    image.setPixel(0, 0, qRgba(255, 0, 0, 255));
    image.setPixel(1, 0, qRgba(0, 0, 0, 0));
    return image;
}

QByteArray serialised(quint32 width, const QByteArray &pixels)
{
    QByteArray plain(4, Qt::Uninitialized);
    qToBigEndian<quint32>(width, plain.data());
    return ImageUtil::zlibCompress(plain + pixels);
}

} // namespace

// An item that carries its own bitmap.
class Painted : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(QImage bitmapData MEMBER bitmapData)
public:
    QImage bitmapData;
};

// An item that paints a rectangle of one colour over part of itself and leaves the rest
// transparent.
class Patch : public QQuickPaintedItem
{
public:
    Patch(QQuickItem *parent, const QColor &colour, const QRectF &painted)
        : QQuickPaintedItem(parent), m_colour(colour), m_painted(painted)
    {}
    void paint(QPainter *painter) override { painter->fillRect(m_painted, m_colour); }

private:
    QColor m_colour;
    QRectF m_painted;
};

class TestImageUtil : public QObject
{
    Q_OBJECT

private slots:
    void serialisedFormByteForByte();
    void heightIsCutToWholeRows();
    void streamsThatAreNoBitmap_data();
    void streamsThatAreNoBitmap();
    void decodeRefusesOutputBeyondItsLimit();
    void rawPixels();
    void encodersOfAnItem();
    void bitmapOfAnItem();
    void byteArraySourceIsGivenAsItIs();
    void decodingOnTheEventLoop();
};

void TestImageUtil::serialisedFormByteForByte()
{
    const QByteArray stream = ImageUtil::encodeBitmap(twoByOne());
    // A zlib stream (RFC 1950): compression method 8 and a header checksum.
    QCOMPARE(uchar(stream.at(0)) & 0x0F, 8);
    QCOMPARE(((uchar(stream.at(0)) << 8) | uchar(stream.at(1))) % 31, 0);
    const auto plain = ImageUtil::zlibUncompress(stream, 1024);
    QVERIFY(plain);
    QCOMPARE(plain->toHex(' '), QByteArray("00 00 00 02 ff ff 00 00 00 00 00 00"));

    const std::optional<QImage> back = ImageUtil::decodeBytes(stream);
    QVERIFY(back);
    QCOMPARE(back->size(), QSize(2, 1));
    QCOMPARE(back->pixel(0, 0), qRgba(255, 0, 0, 255));
    QCOMPARE(back->pixel(1, 0), qRgba(0, 0, 0, 0));
    QVERIFY(back->hasAlphaChannel());
}

void TestImageUtil::heightIsCutToWholeRows()
{
    // Width 2, two whole rows and five surplus bytes.
    const QByteArray pixels = QByteArray::fromHex("FF0000FF"
                                                  "FF00FF00"
                                                  "FFFF0000"
                                                  "80000000"
                                                  "0102030405");
    const std::optional<QImage> image = ImageUtil::decodeBytes(serialised(2, pixels));
    QVERIFY(image);
    QCOMPARE(image->size(), QSize(2, 2));
    QCOMPARE(image->pixel(1, 1), qRgba(0, 0, 0, 0x80));
    QCOMPARE(image->pixel(0, 1), qRgba(255, 0, 0, 255));
}

void TestImageUtil::streamsThatAreNoBitmap_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray good = ImageUtil::encodeBitmap(twoByOne());
    QByteArray flipped = good;
    flipped[flipped.size() / 2] = char(flipped.at(flipped.size() / 2) ^ 0x5A);
    QTest::newRow("not zlib") << QByteArray("dit is geen bitmap");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("corrupted") << flipped;
    QTest::newRow("cut short") << good.left(good.size() - 6);
    QTest::newRow("width 0") << serialised(0, QByteArray(16, '\xFF'));
    QTest::newRow("negative width") << serialised(0x80000000u, QByteArray(16, '\xFF'));
    QTest::newRow("no whole row") << serialised(4, QByteArray(12, '\xFF'));
    QTest::newRow("no width") << ImageUtil::zlibCompress("ab");
}

void TestImageUtil::streamsThatAreNoBitmap()
{
    QFETCH(QByteArray, bytes);
    const QByteArray copy = bytes;
    QTest::ignoreMessage(QtDebugMsg, "BitmapSerialize error uncompressing bytes");
    QVERIFY(!ImageUtil::decodeBytes(bytes));
    QCOMPARE(bytes, copy); // the caller's array is left as it was
}

void TestImageUtil::decodeRefusesOutputBeyondItsLimit()
{
    // 64 MiB of zeros compress to some 64 KiB: no more than the limit is ever inflated.
    const QByteArray bomb = serialised(4096, QByteArray(64 * 1024 * 1024, '\0'));
    QVERIFY(bomb.size() < 200 * 1024);
    QTest::ignoreMessage(QtDebugMsg, "BitmapSerialize error uncompressing bytes");
    QVERIFY(!ImageUtil::decodeBytes(bomb, 1024 * 1024));
    QVERIFY(!ImageUtil::zlibUncompress(bomb, 1024 * 1024));
    QCOMPARE(
        ImageUtil::zlibUncompress(ImageUtil::zlibCompress(QByteArray(1000, 'x')), 1000)->size(),
        1000);
}

void TestImageUtil::rawPixels()
{
    QImage image(2, 2, QImage::Format_ARGB32);
    image.setPixel(0, 0, qRgba(1, 2, 3, 4));
    image.setPixel(1, 0, qRgba(5, 6, 7, 8));
    image.setPixel(0, 1, qRgba(9, 10, 11, 12));
    image.setPixel(1, 1, qRgba(13, 14, 15, 16));
    // A R G B per pixel, rows from the top; a premultiplied bitmap is given unpremultiplied.
    const QByteArray expected = QByteArray::fromHex("04010203"
                                                    "08050607"
                                                    "0C090A0B"
                                                    "100D0E0F");
    QCOMPARE(ImageUtil::bitmapDataToByteArray(image), expected);
    QImage half(1, 1, QImage::Format_ARGB32_Premultiplied);
    half.fill(QColor(255, 0, 0, 128));
    QCOMPARE(ImageUtil::bitmapToByteArray(half).toHex(), QByteArray("80ff0000"));
    QCOMPARE(ImageUtil::bitmapDataToByteArray(QImage()), QByteArray());
}

void TestImageUtil::encodersOfAnItem()
{
    Painted item;
    item.setSize(QSizeF(40, 30));
    QImage bitmap(40, 30, QImage::Format_ARGB32);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            bitmap.setPixel(x, y, qRgb(x * 6, y * 8, (x * y) % 256));
    item.bitmapData = bitmap;

    const QByteArray jpeg = ImageUtil::encodeToJpg(&item);
    QCOMPARE(FileType::checkBytesExt(jpeg), QString("jpg"));
    // Without a quality the item is encoded at 50.
    QCOMPARE(jpeg, ImageUtil::encodeBitmapDataToJpg(bitmap, 50));
    QVERIFY(jpeg != ImageUtil::encodeBitmapDataToJpg(bitmap, 95));
    QCOMPARE(ImageUtil::encodeToJpg(&item, 95), ImageUtil::encodeBitmapDataToJpg(bitmap, 95));

    const QByteArray png = ImageUtil::encodeToPng(&item);
    QCOMPARE(FileType::checkBytesExt(png), QString("png"));
    QCOMPARE(QImage::fromData(png).convertToFormat(QImage::Format_ARGB32), bitmap);

    const ImageUtil::Snapshot snap = ImageUtil::imageSnapshot(&item, ImageUtil::pngEnc);
    QCOMPARE(snap.contentType, QString("image/png"));
    QCOMPARE(QSize(snap.width, snap.height), QSize(40, 30));
    QCOMPARE(FileType::checkBytesExt(ImageUtil::imageSnapshot(&item).data), QString("jpg"));
}

void TestImageUtil::bitmapOfAnItem()
{
    // An item of its own bitmap gives that bitmap.
    Painted painted;
    painted.bitmapData = QImage(3, 3, QImage::Format_ARGB32);
    painted.bitmapData.fill(Qt::blue);
    QCOMPARE(ImageUtil::getBitmapData(&painted), painted.bitmapData);

    // Any other item is drawn itself, with its children, over opaque white: at its own size,
    // without its position, scale or rotation, and without the window's green under it or the
    // item that lies over it.
    QQuickWindow window;
    window.resize(100, 100);
    window.setColor(Qt::green);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    Patch item(window.contentItem(), Qt::red, QRectF(0, 0, 15, 15)); // the left half
    item.setPosition(QPointF(10, 20));
    item.setSize(QSizeF(30, 15));
    item.setScale(1.5);
    item.setRotation(90);
    Patch child(&item, Qt::blue, QRectF(0, 0, 4, 4));
    child.setPosition(QPointF(20, 5));
    child.setSize(QSizeF(4, 4));
    Patch cover(window.contentItem(), Qt::yellow, QRectF(0, 0, 100, 100));
    cover.setSize(QSizeF(100, 100));
    cover.setOpacity(0.5);
    const QImage drawn = ImageUtil::getBitmapData(&item);
    QCOMPARE(drawn.size(), QSize(30, 15));
    QCOMPARE(QColor(drawn.pixel(2, 2)), QColor(Qt::red));
    QCOMPARE(QColor(drawn.pixel(14, 14)), QColor(Qt::red));
    QCOMPARE(QColor(drawn.pixel(21, 6)), QColor(Qt::blue));
    QCOMPARE(QColor(drawn.pixel(16, 1)), QColor(Qt::white));
    QCOMPARE(QColor(drawn.pixel(29, 14)), QColor(Qt::white));
    QCOMPARE(qAlpha(drawn.pixel(29, 14)), 255);
    const ImageUtil::Snapshot snap = ImageUtil::imageSnapshot(&item, ImageUtil::pngEnc);
    const QSize pixels = QSize(30, 15) * window.effectiveDevicePixelRatio();
    QCOMPARE(QSize(snap.width, snap.height), pixels);
    const QImage shot = QImage::fromData(snap.data);
    QCOMPARE(QColor(shot.pixel(2, 2)), QColor(Qt::red));
    QCOMPARE(QColor(shot.pixel(pixels.width() - 1, pixels.height() - 1)), QColor(Qt::white));

    // Without a window: the white bitmap of the item's size; of no size: nothing.
    QQuickItem loose;
    loose.setSize(QSizeF(4, 2));
    const QImage white = ImageUtil::getBitmapData(&loose);
    QCOMPARE(white.size(), QSize(4, 2));
    QCOMPARE(white.pixel(3, 1), qRgba(255, 255, 255, 255));
    QQuickItem empty;
    QVERIFY(ImageUtil::getBitmapData(&empty).isNull());
    QVERIFY(ImageUtil::encodeToJpg(&empty).isEmpty());
}

void TestImageUtil::byteArraySourceIsGivenAsItIs()
{
    QQuickItem image;
    const QByteArray encoded = QByteArray::fromHex("89504E470D0A1A0A");
    image.setProperty("source", encoded);
    QCOMPARE(ImageUtil::getByteArray(&image), encoded);
    // Any other item: its raw pixels.
    Painted painted;
    painted.bitmapData = twoByOne();
    QCOMPARE(ImageUtil::getByteArray(&painted).toHex(), QByteArray("ffff000000000000"));
}

void TestImageUtil::decodingOnTheEventLoop()
{
    std::optional<QImage> got;
    ImageUtil::byteArrayToBitmapData(ImageUtil::encodeBitmapDataToPng(twoByOne()),
                                     [&](const QImage &i) { got = i; });
    QVERIFY(!got); // not at once
    QTRY_VERIFY(got.has_value());
    QCOMPARE(*got, twoByOne());

    got.reset();
    QTest::ignoreMessage(QtDebugMsg, "ImageUtil: the bytes hold no picture");
    ImageUtil::byteArrayToBitmapData("geen plaatje", [&](const QImage &i) { got = i; });
    QTRY_VERIFY(got.has_value());
    QVERIFY(got->isNull());
}

QTEST_MAIN(TestImageUtil)
#include "tst_imageutil.moc"
