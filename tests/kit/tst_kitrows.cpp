/*
 * Checks the data-driven list row from the outside: a test hands a renderer its field descriptors,
 * lets it create its widgets, gives it a data item and reads the widgets back. The order matters:
 * setDataFields, then createChildren, then setData, because descriptors that arrive after the
 * children exist have no effect. The blend, accessibility and screenshot tests load QML into a
 * KitWindow and inspect what is drawn or exposed; the others work on bare C++ objects. A test with
 * a _data twin runs once per table row. Objects under test are local to their test, so no state
 * passes from one to the next.
 */
#include "datarenderer.h"
#include "fieldwidgets.h"
#include "runtime/component.h"

#include <QAccessible>
#include <QPainter>
#include <QSignalSpy>
#include <QtTest>

#include "kitfixture.h"

// The data-driven row: descriptors to widgets and groups, the truthy-option rule, label
// functions, the deep copy, the selected style names, the icon event and the gradient; the
// field widgets; a screenshot of a list of rows in each state.
class TestKitRows : public QObject
{
    Q_OBJECT

    using Descriptor = DataRenderer::FieldDescriptor;

    // Leaves the label function of each descriptor empty, so a widget's value comes from its
    // data_field. A descriptor that needs a function is written out by hand, as in
    // labelFunctions(). The test slot further down has the same name, and the argument list picks
    // between the two.
    static QList<Descriptor> descriptors(const QVariantList &list)
    {
        QList<Descriptor> out;
        for (const QVariant &d : list)
            out.append(Descriptor{Value::fromVariant(d).toRecord(), {}});
        return out;
    }
    // "kind:id" per content entry; a group lists its members in brackets.
    static QStringList layoutOf(const DataRenderer &row)
    {
        QStringList out;
        for (QObject *o : row.content()) {
            // The cast result is used without a check, so a precondition of this helper is that
            // the row's content holds nothing but FieldWidgets. The same goes for the members of a
            // group.
            auto *w = qobject_cast<FieldWidget *>(o);
            QString text = w->kind() + u':' + w->fieldId();
            // A group is a FieldWidget too, so it gets its "kind:id" text first and its members
            // are appended: a group g holding a and c reads "group:g[a,c]".
            if (auto *g = qobject_cast<FieldGroup *>(w)) {
                QStringList members;
                for (QObject *m : g->members())
                    members << qobject_cast<FieldWidget *>(m)->fieldId();
                text += u'[' + members.join(u',') + u']';
            }
            out << text;
        }
        return out;
    }
    // Reduces a widget to one string, so that a table can hold the expected value as text. Widgets
    // with two parts join them with a bar: label and picture address for an ImageLabel, label and
    // background colour for a SkinnableLabel. A kind not covered here gives an empty string.
    static QString shown(FieldWidget *w)
    {
        if (auto *l = qobject_cast<FieldLabel *>(w))
            return l->text();
        if (auto *i = qobject_cast<FilterImage *>(w))
            return i->source();
        if (auto *il = qobject_cast<ImageLabel *>(w))
            return il->labelText()->text() + u'|' + il->image()->source();
        // A box without a background colour leaves nothing after the bar, so "B|" means label B
        // and no colour, while a green one reads "V|#00aa00".
        if (auto *b = qobject_cast<SkinnableLabel *>(w))
            return b->labelText()->text() + u'|'
                + (b->hasBackgroundColor() ? b->backgroundColor().name() : QString());
        return {};
    }

private slots:
    // Each row is judged twice: "layout" before the row has data, "values" after it. An empty
    // "values" list means that only the layout is checked.
    void descriptors_data()
    {
        QTest::addColumn<QVariantList>("fields");
        QTest::addColumn<QVariantMap>("item");
        QTest::addColumn<QStringList>("layout");
        QTest::addColumn<QStringList>("values"); // "data_field=shown value"
        using M = QVariantMap;
        QTest::newRow("no descriptors")
            << QVariantList{} << M{{"name", "Jan"}} << QStringList{} << QStringList{};
        // Fixes the mapping from type number to widget kind: 1 label, 2 icon, 3 iconLabel, 4
        // boxLabel, 5 html. Types 3 and 4 read a nested record from the item, the other three a
        // plain text.
        QTest::newRow("one widget of each type")
            << QVariantList{M{{"type", 1}, {"data_field", "name"}},
                            M{{"type", 2}, {"data_field", "photo"}},
                            M{{"type", 3}, {"data_field", "tag"}},
                            M{{"type", 4}, {"data_field", "box"}},
                            M{{"type", 5}, {"data_field", "note"}}}
            << M{{"name", "Jan"},
                 {"photo", "p.png"},
                 {"tag", M{{"label", "Rang"}, {"source", "r.png"}}},
                 {"box", M{{"label", "V"}, {"color", 0x00AA00}}},
                 {"note", "<b>x</b>"}}
            << QStringList{"label:name", "icon:photo", "iconLabel:tag", "boxLabel:box", "html:note"}
            << QStringList{"name=Jan", "photo=p.png", "tag=Rang|r.png", "box=V|#00aa00",
                           "note=<b>x</b>"};
        // The type must be a number that is known: the text "1", the number 9 and an absent type
        // are skipped without an error. The valid fourth descriptor shows that skipping does not
        // stop the rest of the list.
        QTest::newRow("a type given as text or unknown makes nothing")
            << QVariantList{M{{"type", "1"}, {"data_field", "a"}},
                            M{{"type", 9}, {"data_field", "b"}}, M{{"data_field", "c"}},
                            M{{"type", 1}, {"data_field", "d"}}}
            << M{{"a", "A"}, {"d", "D"}} << QStringList{"label:d"} << QStringList{"d=D"};
        // Member a opens group g, b stands alone, and c joins g. The group moves to the place of
        // c, so the content is b and then g, although a was described first.
        QTest::newRow("a group stands where its last member stands")
            << QVariantList{M{{"type", 1},
                              {"data_field", "a"},
                              {"group", "g"},
                              {"percentWidth", 30}},
                            M{{"type", 1}, {"data_field", "b"}},
                            M{{"type", 1},
                              {"data_field", "c"},
                              {"group", "g"},
                              {"percentWidth", 60},
                              {"group_gap", 9}}}
            << M{{"a", "1"}, {"b", "2"}, {"c", "3"}} << QStringList{"label:b", "group:g[a,c]"}
            << QStringList{"a=1", "b=2", "c=3"};
        // The widget is still made and can still be found by its field name. It shows an empty
        // text rather than an error or the field's name.
        QTest::newRow("a missing field gives an empty value")
            << QVariantList{M{{"type", 1}, {"data_field", "missing"}}} << M{{"name", "Jan"}}
            << QStringList{"label:missing"} << QStringList{"missing="};
        // Both widgets stay in the content, but the lookup by field name finds the box. That is
        // why the value is expected in the box's form, "B|", and not as a label's plain text.
        QTest::newRow("a later descriptor of the same field takes its entry")
            << QVariantList{M{{"type", 1}, {"data_field", "a"}},
                            M{{"type", 4}, {"data_field", "a"}}}
            << M{{"a", M{{"label", "B"}}}} << QStringList{"label:a", "boxLabel:a"}
            << QStringList{"a=B|"};
    }
    void descriptors()
    {
        QFETCH(QVariantList, fields);
        QFETCH(QVariantMap, item);
        QFETCH(QStringList, layout);
        QFETCH(QStringList, values);
        DataRenderer row;
        row.setDataFields(this->descriptors(fields));
        row.createChildren();
        // Compared before setData on purpose: the layout follows from the descriptors alone and
        // must not wait for an item.
        QCOMPARE(layoutOf(row), layout);
        row.setData(Value::fromVariant(item));
        QCoreApplication::processEvents(); // the widgets' commit passes
        for (const QString &expected : values) {
            // Splits at the first equals sign. The value is taken from section 1 to the end, so
            // "note=<b>x</b>" gives field "note" and value "<b>x</b>", and a value with an equals
            // sign of its own would stay whole.
            const QString field = expected.section(u'=', 0, 0);
            QVERIFY2(row.fieldObject(field), qPrintable(field));
            QCOMPARE(shown(row.fieldObject(field)), expected.section(u'=', 1));
        }
    }

    // Reads options back from the widgets right after createChildren, without data, so the values
    // come from the descriptors and the widgets' own defaults. Several options are 0 to pin the
    // rule that a zero counts as absent and the default applies.
    void groupAndTextOptions()
    {
        using M = QVariantMap;
        DataRenderer row;
        row.setDataFields(descriptors({
            M{{"type", 1},
              {"data_field", "a"},
              {"group", "g"},
              {"percentWidth", 30},
              {"group_padding_top", 0},
              {"group_h_align", "center"}},
            M{{"type", 1},
              {"data_field", "b"},
              {"group", "g"},
              {"percentWidth", 70},
              {"group_gap", 12},
              {"group_padding_top", 9}},
            M{{"type", 1},
              {"data_field", "c"},
              {"color", 0},
              {"percentWidth", 0},
              {"size", 18},
              {"fontWeight", "bold"},
              {"textAlign", "right"}},
            M{{"type", 2}, {"data_field", "i"}, {"filter", 0}},
            M{{"type", 2}, {"data_field", "j"}, {"filter", 2}},
            M{{"type", 4}, {"data_field", "k"}, {"width", 80}, {"color", 0xFF0000}},
        }));
        row.createChildren();
        FieldGroup *g = row.group("g");
        // The members ask for 30 and 70 and the group ends at 70: neither the first member's value
        // nor the sum of 100. Unlike the padding and the gap, the width does take the second
        // descriptor into account.
        QCOMPARE(g->percentWidth(), 70.0);
        QCOMPARE(g->hAlign(), QStringLiteral("center"));
        QCOMPARE(g->paddingTop(), 4.0); // 0 is "not set"; the later descriptor's keys are ignored
        // The gap of 12 stands in the second member's descriptor, so it is ignored and the gap
        // keeps its unset value of -1.
        QCOMPARE(g->gap(), -1.0);
        auto *c = qobject_cast<FieldLabel *>(row.fieldObject("c"));
        // Colour 0 would be black if it were taken literally. As a zero it means no colour, just
        // as percentWidth 0 leaves the label at 100.
        QVERIFY(!c->hasColor());
        QCOMPARE(c->percentWidth(), 100.0);
        QCOMPARE(c->fontSize(), 18);
        QCOMPARE(c->fontWeight(), QStringLiteral("bold"));
        QCOMPARE(c->textAlign(), QStringLiteral("right"));
        QCOMPARE(c->styleName(), QStringLiteral("list-title"));
        // Filter 0 falls back to the preset that a fresh FilterImage has, it does not switch
        // filtering off. Filter 2 is taken as given and selects the grey scale.
        QCOMPARE(qobject_cast<FilterImage *>(row.fieldObject("i"))->preset(),
                 FilterImage::FILTER_QV2);
        QCOMPARE(qobject_cast<FilterImage *>(row.fieldObject("j"))->preset(),
                 FilterImage::FILTER_GREY_SCALE);
        // For a box, the descriptor's "color" goes to the text. The background colour comes from
        // the data record instead, as the box row in descriptors_data() shows.
        auto *k = qobject_cast<SkinnableLabel *>(row.fieldObject("k"));
        QCOMPARE(k->fixedWidth(), 80.0);
        QCOMPARE(k->labelText()->color(), QColor(0xFF0000));
        // Descriptors set after the children exist change nothing.
        row.setDataFields(descriptors({M{{"type", 1}, {"data_field", "z"}}}));
        QVERIFY(!row.fieldObject("z"));
    }

    // A label function receives the item and its answer replaces the plain field value. The answer
    // may be a record, a text or null, and the test walks through the three forms on the same
    // widgets.
    void labelFunctions()
    {
        DataRenderer row;
        Value iconAnswer, textAnswer;
        // The first two functions capture the answers by reference, so changing iconAnswer or
        // textAnswer before the next setData changes what they return. No new row is needed for
        // each case.
        row.setDataFields({
            Descriptor{Record{{"type", 2}, {"data_field", "icon"}},
                       [&](const Value &) { return iconAnswer; }},
            Descriptor{Record{{"type", 1}, {"data_field", "text"}},
                       [&](const Value &) { return textAnswer; }},
            Descriptor{Record{{"type", 1}, {"data_field", "name"}},
                       [](const Value &item) {
                           return Value(item["first"].toString() + " " + item["last"].toString());
                       }},
        });
        row.createChildren();
        auto *icon = qobject_cast<FilterImage *>(row.fieldObject("icon"));
        auto *text = qobject_cast<FieldLabel *>(row.fieldObject("text"));
        // A record can carry display options beside the value. For an icon these are the filter
        // number (4 gives red), the width and the maximum width; for a label, the text and its
        // colour.
        iconAnswer =
            Record{{"source", "a.png"}, {"image_filter", 4}, {"maxWidth", 32}, {"width", 20}};
        textAnswer = Record{{"label", "Voldoende"}, {"color", 0x00AA00}};
        row.setData(Record{{"first", "Jan"}, {"last", "Smit"}});
        // Checked directly after setData, with no event loop in between: the functions have run
        // and the answers have reached the icon and the labels by the time it returns.
        QCOMPARE(icon->source(), QStringLiteral("a.png"));
        QCOMPARE(icon->preset(), FilterImage::FILTER_RED);
        QCOMPARE(icon->width(), 20.0);
        QCOMPARE(icon->maxWidth(), 32.0);
        QCOMPARE(text->text(), QStringLiteral("Voldoende"));
        QCOMPARE(text->color(), QColor(0x00AA00));
        QCOMPARE(qobject_cast<FieldLabel *>(row.fieldObject("name"))->text(),
                 QStringLiteral("Jan Smit"));
        // Null: the icon's picture goes, the label keeps its text.
        iconAnswer = Value::null();
        textAnswer = Value::null();
        // Runs the functions again with the null answers. A new item is not compared with the old
        // one here; the call itself is what refreshes the widgets.
        row.setData(Record{{"first", "Piet"}});
        QCOMPARE(icon->source(), QString());
        QCOMPARE(text->text(), QStringLiteral("Voldoende"));
        // A plain text address as the icon's answer.
        iconAnswer = "b.png";
        row.setData(Record());
        QCOMPARE(icon->source(), QStringLiteral("b.png"));
    }

    // The caller may go on using its record after setData. The test changes the item at the top
    // and one level down, then checks the row's data and the label it drew.
    void dataIsADeepCopy()
    {
        DataRenderer row;
        row.setDataFields(descriptors({QVariantMap{{"type", 1}, {"data_field", "name"}}}));
        row.createChildren();
        Record nested{{"x", 1}};
        Record item{{"name", "Jan"}, {"nested", nested}, {"list", List{1, 2}}};
        row.setData(item);
        item.set("name", "Piet");
        // The nested record is changed through its own variable. A copy of the top level alone
        // could still share this inner record, and the row would then read 2 instead of 1.
        nested.set("x", 2);
        QCOMPARE(row.data()["name"].toString(), QStringLiteral("Jan"));
        QCOMPARE(row.data()["nested"]["x"].toInt(), 1);
        QCOMPARE(qobject_cast<FieldLabel *>(row.fieldObject("name"))->text(),
                 QStringLiteral("Jan"));
        // Writes to the row's copy stay there.
        row.data().toRecord().set("name", "Kees");
        QCOMPARE(item.value("name").toString(), QStringLiteral("Piet"));
        // Null is stored and leaves the widgets alone.
        row.setData(Value::null());
        QVERIFY(row.data().isNull());
        QCOMPARE(qobject_cast<FieldLabel *>(row.fieldObject("name"))->text(),
                 QStringLiteral("Jan"));
    }

    // A selected style name works only as a pair with style_name. The field "both" has the two and
    // switches; the field "one" has just the selected name and keeps its default style.
    void selectedStyleNames()
    {
        using M = QVariantMap;
        DataRenderer row;
        row.setDataFields(descriptors({
            M{{"type", 1},
              {"data_field", "both"},
              {"style_name", "list-title"},
              {"selected_style_name", "list-title selected"}},
            M{{"type", 1}, {"data_field", "one"}, {"selected_style_name", "list-title selected"}},
        }));
        row.createChildren();
        auto *both = qobject_cast<FieldLabel *>(row.fieldObject("both"));
        auto *one = qobject_cast<FieldLabel *>(row.fieldObject("one"));
        QCOMPARE(row.state(), QStringLiteral("normal"));
        // The hovered flag stays on for the rest of the test. Selected outranks it while both are
        // set, and once the selection goes the state returns to "hovered", not to "normal".
        row.setHovered(true);
        QCOMPARE(row.state(), QStringLiteral("hovered"));
        row.setSelected(true);
        QCOMPARE(row.state(), QStringLiteral("selected"));
        QCOMPARE(both->styleName(), QStringLiteral("list-title selected"));
        QCOMPARE(one->styleName(), QStringLiteral("list-title"));
        row.setSelected(false);
        QCOMPARE(row.state(), QStringLiteral("hovered"));
        QCOMPARE(both->styleName(), QStringLiteral("list-title"));
    }

    // A tap on the icon is reported twice: the row emits its own objectEvent with the details, and
    // the owner emits a named event, so that a listener higher up needs no link to the row.
    void iconClickBubblesFromTheOwner()
    {
        Component owner;
        DataRenderer row;
        // The owner is declared before the row, so it is destroyed after it and the row's pointer
        // to it stays valid for the row's whole life.
        row.setOwner(&owner);
        row.setDataFields(descriptors({QVariantMap{{"type", 2}, {"data_field", "photo"}}}));
        row.createChildren();
        QSignalSpy rowEvents(&row, &DataRenderer::objectEvent);
        QSignalSpy ownerEvents(&owner, &Component::namedEvent);
        qobject_cast<FilterImage *>(row.fieldObject("photo"))->tap();
        QCOMPARE(rowEvents.count(), 1);
        // The event is read from the spy's first recorded emission, first argument. Its "id" is
        // the data_field of the tapped icon, which tells a listener which of several icons was
        // meant.
        const ObjectEvent event = rowEvents.at(0).at(0).value<ObjectEvent>();
        QCOMPARE(event.type(), DataRenderer::ICON_CLICKED);
        QVERIFY(event.bubbles());
        QVERIFY(!event.cancelable());
        QCOMPARE(event.data()["id"].toString(), QStringLiteral("photo"));
        QCOMPARE(ownerEvents.count(), 1);
        QCOMPARE(ownerEvents.at(0).at(0).toString(), QStringLiteral("ICON_CLICKED"));
    }

    void gradient_data()
    {
        QTest::addColumn<QString>("flag");
        QTest::addColumn<QColor>("bottom");
        QTest::newRow("normal") << "" << QColor(0xE1E7EC);
        QTest::newRow("pressed") << "down" << QColor(0x97C3DD);
        QTest::newRow("hovered") << "hovered" << QColor(0x97C3DD);
        QTest::newRow("selected") << "selected" << QColor(0x97C3DD);
    }
    // Paints the row into an image filled with black, so that an untouched pixel can be told from
    // a painted one. Pressed, hovered and selected share one bottom colour; only the flag that
    // leads to it differs.
    void gradient()
    {
        QFETCH(QString, flag);
        QFETCH(QColor, bottom);
        GradientDataRenderer row;
        row.setSize(QSizeF(100, 60));
        if (flag == "down")
            row.setDown(true);
        if (flag == "hovered")
            row.setHovered(true);
        if (flag == "selected")
            row.setSelected(true);
        QImage image(100, 60, QImage::Format_ARGB32);
        image.fill(Qt::black);
        QPainter painter(&image);
        row.paint(&painter);
        QCOMPARE(image.pixelColor(50, 5),
                 QColor(Qt::black)); // nothing without drawBackgroundEnabled
        row.setDrawBackgroundEnabled(true);
        row.paint(&painter);
        painter.end();
        // Allows a difference of 6 per channel, because gradient rounding may vary a little. The
        // rule at the bottom is a flat colour and is compared exactly.
        auto near = [](const QColor &a, const QColor &b) {
            return qAbs(a.red() - b.red()) <= 6 && qAbs(a.green() - b.green()) <= 6
                && qAbs(a.blue() - b.blue()) <= 6;
        };
        QVERIFY(near(image.pixelColor(50, 5), Qt::white));
        // The gradient stays white up to 127/255, about 0.498 of the height. The centre of pixel
        // row 29 lies at 29.5 / 60 = 0.492, just before the shading begins.
        QVERIFY(near(image.pixelColor(50, 29), Qt::white)); // white down to the middle
        // How far pixel row 57 is along the shaded part. Its centre is at 57.5 / 60 = 0.958, so t
        // = (0.958 - 0.498) / 0.502, about 0.917. For the selected red channel, 151 at the end,
        // this gives 255 - 104 × 0.917, about 159.
        const double t = (57.5 / 60 - 127.0 / 255) / (1 - 127.0 / 255);
        auto mix = [t](int top, int end) { return int(top + (end - top) * t); };
        QVERIFY(near(
            image.pixelColor(50, 57),
            QColor(mix(255, bottom.red()), mix(255, bottom.green()), mix(255, bottom.blue()))));
        // With a height of 60 the line is centred on 59 and covers 58 to 60, which fills pixel
        // rows 58 and 59. Row 57 must still show the gradient, and that is why the mix above is
        // measured there.
        QCOMPARE(image.pixelColor(10, 59), QColor(0xD7D7D7)); // the 2 px rule centred on h - 1
        QCOMPARE(image.pixelColor(10, 58), QColor(0xD7D7D7));
        QVERIFY(image.pixelColor(10, 57) != QColor(0xD7D7D7));
    }

    // Covers the filter's defaults, the effect of each setFilter argument, and the limit on the
    // width. Nothing is loaded: pictureLoaded() is called by hand with the size a picture would
    // have.
    void filterImage()
    {
        FilterImage image;
        QCOMPARE(image.preset(), FilterImage::FILTER_QV2);
        QCOMPARE(image.blendMode(), QStringLiteral("multiply"));
        QCOMPARE(image.matrix(), FilterImage::presetMatrix(7));
        // Four rows of five factors, one row per output channel. This one makes red the sum of
        // red, green and blue and keeps the other channels, so it cannot be mistaken for a
        // preset's matrix.
        const QList<double> own{1, 1, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0};
        // The normal preset wins over the other two arguments: the given matrix is not applied and
        // "screen" is replaced by "normal". With another preset, as in the next call, the given
        // matrix is used and the blend becomes multiply.
        image.setFilter(FilterImage::FILTER_NORMAL, own, QStringLiteral("screen"));
        QVERIFY(!image.filtered());
        QCOMPARE(image.blendMode(), QStringLiteral("normal"));
        image.setFilter(FilterImage::FILTER_RED, own);
        QCOMPARE(image.matrix(), own);
        QCOMPARE(image.blendMode(), QStringLiteral("multiply"));
        // Without a matrix argument the preset's own comes back. The matrix given in the call
        // before is not kept.
        image.setFilter(FilterImage::FILTER_GREY_SCALE);
        QCOMPARE(image.matrix().at(0), 0.3086);
        // Shrinks to its maximum after a load, never grows.
        image.setMaxWidth(200);
        // A picture 400 wide is over the limit of 200, so the image gets that width.
        image.pictureLoaded(400, 100);
        QCOMPARE(image.width(), 200.0);
        FilterImage small;
        small.setMaxWidth(200);
        // A picture 150 wide fits within 200, so no width is set and the property keeps its 0.
        small.pictureLoaded(150, 100);
        QCOMPARE(small.width(), 0.0);
    }

    // The colour matrix and the blend, read back from the window: a one-colour picture over a
    // one-colour backdrop. The software renderer (offscreen) draws no filter and blends
    // normally; under a display (xvfb) the GPU path multiplies. Expected values on the 0-255
    // scale: multiply gives below × picture / 255, moved back towards below by (1 - alpha).
    void filterBlend_data()
    {
        QTest::addColumn<QColor>("below");
        QTest::addColumn<QColor>("picture");
        QTest::addColumn<int>("preset");
        QTest::addColumn<QList<double>>("matrix");
        QTest::addColumn<QString>("blend");
        QTest::addColumn<QColor>("filtered");   // GPU renderer
        QTest::addColumn<QColor>("unfiltered"); // software renderer
        // Used with preset 2, so that the given matrix replaces the grey scale and the colours
        // pass unchanged. Only the blend is then under test. The normal preset would not do here,
        // because it forces the normal blend.
        const QList<double> identity{1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0};
        const QColor below(200, 100, 50), picture(128, 255, 64);
        // Per channel: 200 × 128 / 255 = 100, 100 × 255 / 255 = 100 and 50 × 64 / 255 = 12.5,
        // rounded to 13.
        QTest::newRow("multiply") << below << picture << 2 << identity << "multiply"
                                  << QColor(100, 100, 13) << picture;
        QTest::newRow("normal") << below << picture << 2 << identity << "normal" << picture
                                << picture;
        // Alpha 128 is about 0.502. For red, the product 100.4 × 0.502 plus 200 × 0.498 gives 150.
        // Blended normally, 128 × 0.502 plus 200 × 0.498 gives 164.
        QTest::newRow("multiply, half alpha")
            << below << QColor(128, 255, 64, 128) << 2 << identity << "multiply"
            << QColor(150, 100, 31) << QColor(164, 178, 57);
        // The house tint (the default filter, multiply by default): grey 128 becomes
        // (138, 149, 169), which over white stays itself and over a colour is multiplied.
        QTest::newRow("house tint over white")
            << QColor(Qt::white) << QColor(128, 128, 128) << 7 << QList<double>{} << ""
            << QColor(138, 149, 169) << QColor(128, 128, 128);
        // The tinted grey times the backdrop: 138 × 200 / 255 = 108, 149 × 100 / 255 = 58 and 169
        // × 50 / 255 = 33.
        QTest::newRow("house tint over colour")
            << below << QColor(128, 128, 128) << 7 << QList<double>{} << "" << QColor(108, 58, 33)
            << QColor(128, 128, 128);
    }
    void filterBlend()
    {
        QFETCH(QColor, below);
        QFETCH(QColor, picture);
        QFETCH(int, preset);
        QFETCH(QList<double>, matrix);
        QFETCH(QString, blend);
        QFETCH(QColor, filtered);
        QFETCH(QColor, unfiltered);
        // Removes the picture file when the test ends, so it has to live as long as the window
        // that loads from it.
        QTemporaryDir dir;
        QImage pixels(8, 8, QImage::Format_ARGB32);
        pixels.fill(picture);
        const QString file = dir.filePath(QStringLiteral("picture.png"));
        QVERIFY(pixels.save(file));
        // Declared before the window, so it outlives the QML that refers to it through the
        // "filterImage" property.
        FilterImage image;
        image.setFilter(preset, matrix, blend);
        image.setSource(QUrl::fromLocalFile(file).toString());
        image.setWidth(40);
        image.setHeight(40);
        KitWindow w;
        QVERIFY(w.load(R"(
import QtQuick
import Kelvoran.Kit
Rectangle {
    color: below
    FilterImageUi { objectName: "shown"; x: 20; y: 20; image: filterImage }
})",
                       80, 80, {{"filterImage", QVariant::fromValue(&image)}, {"below", below}}));
        // A grab before the picture is ready would show the backdrop alone. The status is awaited
        // separately, so a failed load is reported as such and not as a wrong colour.
        QTRY_COMPARE_WITH_TIMEOUT(w.find("picture")->property("status").toInt(), 1,
                                  2000); // Image.Ready
        const bool software = QGuiApplication::platformName() == QLatin1String("offscreen");
        const QColor expected = software ? unfiltered : filtered;
        auto near = [](const QColor &a, const QColor &b) {
            return qAbs(a.red() - b.red()) <= 3 && qAbs(a.green() - b.green()) <= 3
                && qAbs(a.blue() - b.blue()) <= 3;
        };
        QColor seen;
        // Grabs again until the colour fits, as the first frames may not have the picture yet. The
        // last colour seen is stored inside the condition, so the failure message can name it. The
        // image covers 20 to 60 both ways, which puts (40, 40) at its centre.
        QTRY_VERIFY2_WITH_TIMEOUT(
            near(seen = w.view->grabWindow().pixelColor(40, 40), expected),
            qPrintable(seen.name() + QStringLiteral(" for ") + expected.name()), 2000);
        QVERIFY(near(w.view->grabWindow().pixelColor(10, 10), below)); // beside the picture
        // Assistive technology taps it as a finger does.
        QSignalSpy taps(&image, &FilterImage::tapped);
        // Goes through the accessibility interface instead of calling tap(), so the QML item's
        // press action is tested along with its link to the C++ image.
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(w.find("shown"));
        QVERIFY(a && a->actionInterface());
        a->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(taps.count(), 1);
    }

    // What the row says to assistive technology: its first text as its name, the texts after it
    // (grouped, boxed, rich text as plain) as its description, an empty or hidden one left out;
    // both follow new data. The drawn texts are not read a second time.
    void accessibleTexts()
    {
        KitWindow w;
        QVERIFY(w.load(R"(
import QtQuick
import Kelvoran.Kit
Item {
    property var item: ({ name: "Jansen, Anouk", info: "Kazerne Noordhaven", note: "", state: "<b>Gekozen</b>",
                          evaluation: { label: "V", color: 0x00AA00 } })
    GradientDataRendererUi {
        objectName: "row"; width: 360; index: 0
        modelData: parent.item
        dataFields: [
            { type: 2, data_field: "photo" },
            { type: 1, data_field: "name", group: "texts" },
            { type: 1, data_field: "info", group: "texts" },
            { type: 1, data_field: "note" },
            { type: 5, data_field: "state" },
            { type: 4, data_field: "evaluation", width: 34 }
        ]
    }
})"));
        QQuickItem *row = w.find("row");
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(row);
        QVERIFY(a);
        QCOMPARE(a->role(), QAccessible::ListItem);
        // Waits because the texts reach the row after the QML has loaded. The first text is the
        // name and so is missing here, the empty note leaves no stray comma, and the bold tags of
        // the state are gone.
        QTRY_COMPARE(a->text(QAccessible::Description),
                     QStringLiteral("Kazerne Noordhaven, Gekozen, V"));
        QCOMPARE(a->text(QAccessible::Name), QStringLiteral("Jansen, Anouk"));
        // The texts are drawn too: plain, grouped and boxed.
        const std::function<QStringList(QQuickItem *)> drawn = [&](QQuickItem *item) {
            QStringList out;
            // Matches on the class name, because the Text item's C++ class is private to Qt Quick
            // and cannot be cast to here.
            if (item->inherits("QQuickText") && item->isVisible())
                out << item->property("text").toString();
            for (QQuickItem *child : item->childItems())
                out << drawn(child);
            return out;
        };
        QTRY_VERIFY2_WITH_TIMEOUT(drawn(row).contains(QStringLiteral("Jansen, Anouk")),
                                  qPrintable(drawn(row).join(u'|')), 1000);
        QVERIFY(drawn(row).contains(QStringLiteral("Kazerne Noordhaven")));
        QVERIFY(drawn(row).contains(QStringLiteral("V")));
        // The row already speaks its texts as name and description. A child with the StaticText
        // role would make a screen reader say them again.
        for (int i = 0; i < a->childCount(); ++i)
            QVERIFY(a->child(i)->role() != QAccessible::StaticText);
        // Replaces the whole item, which the row follows through its modelData binding. The note
        // is filled and the state emptied this time, so one text has to join the description and
        // another has to leave it.
        w.root()->setProperty(
            "item",
            QVariantMap{{"name", "Bakker, Eva"},
                        {"info", "Post Zuidwijk"},
                        {"note", "Duiker"},
                        {"state", ""},
                        {"evaluation", QVariantMap{{"label", "X"}, {"color", 0xCC3333}}}});
        QTRY_COMPARE(a->text(QAccessible::Description), QStringLiteral("Post Zuidwijk, Duiker, X"));
        QCOMPARE(a->text(QAccessible::Name), QStringLiteral("Bakker, Eva"));
        // A name of the row's own wins; the texts after it still describe it.
        row->setProperty("accessibleText", "Eva Bakker");
        // The row's own name no longer uses up the first text. That text therefore moves to the
        // front of the description instead of being lost.
        QCOMPARE(a->text(QAccessible::Name), QStringLiteral("Eva Bakker"));
        QCOMPARE(a->text(QAccessible::Description),
                 QStringLiteral("Bakker, Eva, Post Zuidwijk, Duiker, X"));
    }

    // Both composite labels update piece by piece: a record changes just the parts it names, and a
    // value that is not a record changes nothing.
    void imageAndBoxLabels()
    {
        ImageLabel label;
        label.setImageAlign(ImageLabel::ALIGN_RIGHT);
        // Creates the inner label and image, so it must come before they are used. The alignment
        // is set first, and an image on the right means that the label comes first.
        label.makeParts();
        QVERIFY(label.labelFirst());
        label.setData(Record{{"label", "Rang"}});
        // setData leaves the work to a later commit pass. validateNow runs it at once, so the
        // parts can be checked without an event loop.
        label.validateNow();
        QCOMPARE(label.labelText()->text(), QStringLiteral("Rang"));
        QVERIFY(!label.image()->includeInLayout()); // no picture: the label takes the width
        // This record has no label, so the text from the first one must survive. The arrival of a
        // picture brings the image back into the layout, and filter 1 shows it unfiltered.
        label.setData(Record{{"source", "r.png"}, {"image_filter", 1}});
        label.validateNow();
        QCOMPARE(label.labelText()->text(), QStringLiteral("Rang"));
        QVERIFY(label.image()->isVisible() && label.image()->includeInLayout());
        QVERIFY(!label.image()->filtered());
        // Neither null nor a bare text is a record, so the text and the picture both stay as they
        // were. In particular, the bare text does not become the label.
        for (const Value &v : {Value::null(), Value("tekst")}) {
            label.setData(v);
            label.validateNow();
            QCOMPARE(label.labelText()->text(), QStringLiteral("Rang"));
            QCOMPARE(label.image()->source(), QStringLiteral("r.png"));
        }
        SkinnableLabel box;
        QCOMPARE(box.styleName(), QStringLiteral("skinnableLabel"));
        box.setData(Record{{"label", "X"}});
        box.validateNow();
        // Carries a colour but no label: the box takes the new background and keeps its X.
        box.setData(Record{{"color", 0xCC3333}});
        box.validateNow();
        QCOMPARE(box.labelText()->text(), QStringLiteral("X"));
        QCOMPARE(box.backgroundColor(), QColor(0xCC3333));
    }

    // Rows in each state at phone and tablet size.
    void screenshots_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("phone") << QSize(360, 640);
        QTest::newRow("tablet") << QSize(1024, 768);
    }
    // Four rows stand for the four states: row 0 normal, row 1 hovered, row 2 pressed and row 3
    // selected. Besides saving the picture, the test checks the selected style and the shading at
    // the bottom of two rows.
    void screenshots()
    {
        QFETCH(QSize, size);
        KitWindow w;
        QVERIFY(w.load(R"(
import QtQuick
import QtQuick.Controls
import Kelvoran.Kit
Rectangle {
    color: Theme.window
    Rectangle {
        id: header
        width: parent.width; height: 48
        gradient: Gradient { GradientStop { position: 0; color: Theme.headerTop } GradientStop { position: 1; color: Theme.headerBottom } }
        Label { anchors.centerIn: parent; text: "Deelnemers"; color: "white"; font.pixelSize: Theme.fontTitle; font.bold: true }
    }
    ListView {
        objectName: "list"
        anchors { top: header.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }
        currentIndex: 3
        model: [
            { name: "Jansen, Anouk", info: "Kazerne Noordhaven, Manschap A", state: "Normaal", evaluation: { label: "V", color: 0x00AA00 } },
            { name: "de Vries, Bram", info: "Kazerne Noordhaven, Bevelvoerder", state: "Boven", evaluation: { label: "X", color: 0xCC3333 } },
            { name: "van Dijk, Daan", info: "Kazerne Noordhaven, Instructeur", state: "Ingedrukt", evaluation: { label: "?", color: 0xAAAAAA } },
            { name: "Bakker, Eva", info: "Kazerne Noordhaven, Pompbediende, Duiker", state: "Gekozen", evaluation: { label: "V", color: 0x00AA00 } }
        ]
        delegate: GradientDataRendererUi {
            objectName: "row" + index
            accessibleText: modelData.name
            dataFields: [
                { type: 2, data_field: "photo", filter: 1, label_function: function(item) { return "qrc:/Kelvoran/Shell/assets/photo_portrait.svg" } },
                { type: 1, data_field: "name", group: "texts", percentWidth: 100, style_name: "list-title", selected_style_name: "list-title selected" },
                { type: 1, data_field: "info", group: "texts", size: 13, color: 0x5B6673, fontWeight: "normal" },
                { type: 1, data_field: "state", textAlign: "right", size: 11, color: 0x5B6673, percentWidth: 28, fontWeight: "normal" },
                { type: 4, data_field: "evaluation", width: 34 }
            ]
        }
    }
})",
                       size.width(), size.height()));
        // No pointer offscreen: the flags are set directly.
        qobject_cast<DataRenderer *>(w.find("row1"))->setHovered(true);
        qobject_cast<DataRenderer *>(w.find("row2"))->setDown(true);
        auto *selected = qobject_cast<DataRenderer *>(w.find("row3"));
        // Nothing sets this flag by hand. It follows from the list's currentIndex of 3, so the
        // link between the view and the row is tested as well.
        QVERIFY(selected->isSelected());
        QCOMPARE(qobject_cast<FieldLabel *>(selected->fieldObject("name"))->styleName(),
                 QStringLiteral("list-title selected"));
        QVERIFY(w.shoot(QStringLiteral("kit_rows_%1x%2").arg(size.width()).arg(size.height())));
        // The selected row shades to blue at its bottom, the normal one to blue-grey.
        const QImage shot = w.lastShot;
        // Samples the middle of a row 4 px above its lower edge: deep enough for a clear shade,
        // but above the 2 px rule. The point is mapped to the scene because the picture shows the
        // whole window.
        auto bottomOf = [&](const char *name) {
            QQuickItem *row = w.find(name);
            return shot.pixelColor(
                row->mapToScene(QPointF(row->width() / 2, row->height() - 4)).toPoint());
        };
        // Compares blue with red instead of exact colours, as the shade depends on the depth. At
        // the full end colours the selected row differs by 221 - 151 = 70 and the normal one by
        // 236 - 225 = 11, so the limits of 40 and 20 lie between them.
        QVERIFY(bottomOf("row3").blue() > bottomOf("row3").red() + 40);
        QVERIFY(bottomOf("row0").blue() - bottomOf("row0").red() < 20);
    }
};

// Supplies main() with the application object that the windows and the event loop need. The moc
// output is included after it because the Q_OBJECT class is defined in a source file and not in a
// header.
QTEST_MAIN(TestKitRows)
#include "tst_kitrows.moc"
