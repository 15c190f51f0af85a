/*
 * Turns rows from the view's data record into lists the user can pick from, and reports the pick
 * as an event; one screen offers two fixed buttons instead. Each list is disabled as soon as a
 * choice is taken. A chosen server or tenant is first written to the static KorvaneServices and
 * the event carries no name or id, whereas an entity travels inside its event as an index.
 */
#include "choicescreens.h"

#include "assets.h"
#include "korvaneservices.h"
#include "utils.h"

#include "runtime/guard.h"

namespace {
// Falls back to an empty list when the field holds no list, so the callers can copy and iterate
// the result without a check of their own.
List listField(const Value &data, const char *field)
{
    const Value v = data[field];
    return v.isList() ? v.toList() : List();
}
} // namespace

LoginKeuzeServer::LoginKeuzeServer(QObject *parent) : LoginBaseView(parent)
{
    setTitle(QStringLiteral("Selecteer dienst"));
    setInfo(
        QStringLiteral("Selecteer de eerste keer hieronder de te gebruiken dienst. De dienst kan "
                       "later aangepast worden door het logo aan te raken."));
}

void LoginKeuzeServer::buildChildren()
{
    setLogoClickEnabled(false);
    logoContainer()->setVisible(false);
    logoContainer()->setIncludeInLayout(false);
    m_list = addServerSelector(listField(dataRecord(), "servers"));
    connect(m_list, &LoginList::tapped, this, guarded([this] { listTapped(); }));
}

// A tap on the server already in use skips the switch and the status check, but still locks the
// list and sends SERVER_CHANGED. The event therefore means that the choice is finished, not that
// the server differs.
void LoginKeuzeServer::listTapped()
{
    const Value row = m_list->selectedItem();
    if (row.isRecord()) {
        const QString name = row["name"].isNullish() ? QString() : row["name"].toString();
        if (name != KorvaneServices::APP_WEBSERVICE) {
            KorvaneServices::setServer(name);
            KorvaneServices::checkServerStatus();
        }
    }
    m_list->setEnabled(false);
    dispatchEvent(LoginEvents::SERVER_CHANGED, Record(), true);
}

LoginKeuze::LoginKeuze(QObject *parent) : LoginBaseView(parent)
{
    setTitle(QStringLiteral("Aanmeldmogelijkheden"));
    setInfo(
        QStringLiteral("Selecteer hoe u wilt inloggen, via onze server of via uw organisatie?"));
}

void LoginKeuze::buildChildren()
{
    clearContent();
    setLogoClickEnabled(true);
    LoginButton *login = addButton(QStringLiteral("Inloggen"));
    login->setObjectName(QStringLiteral("inloggen"));
    connect(login, &LoginButton::clicked, this,
            [this] { dispatchEvent(LoginEvents::LOGIN_PROCEED_CLICKED, Record(), true); });
    // The event name handed to addButton() takes the place of a click handler; the button above is
    // made without one and connects its own.
    addButton(QStringLiteral("Inloggen via organisatie"), LoginEvents::LOGIN_KEUZE_ORGANISATIE)
        ->setObjectName(QStringLiteral("organisatie"));
}

LoginKeuzeEntiteit::LoginKeuzeEntiteit(QObject *parent) : LoginBaseView(parent)
{
    setTitle(QStringLiteral("Entiteit"));
}

LoginList *LoginKeuzeEntiteit::addEntiteitenSelector(const List &items)
{
    // The record maps the list's roles to row fields: a row with name "A" and description "B" has
    // "A" as its label and "B" as its message.
    auto *list = append(
        new LoginList(QStringLiteral("icon"), items,
                      Record{{"label", "name"}, {"icon", "icon"}, {"message", "description"}}));
    list->setObjectName(QStringLiteral("entiteiten"));
    list->setDecoration(Assets::ImgPhotoPortrait);
    return list;
}

void LoginKeuzeEntiteit::buildChildren()
{
    clearContent();
    // The deep copy keeps the order and length of the record's list, which is what makes the
    // selected index usable on the original.
    const List copy = Value(listField(dataRecord(), "entiteiten")).deepCopy().toList();
    addLabel(QStringLiteral("Aanmelden als"));
    m_list = addEntiteitenSelector(copy);
    connect(m_list, &LoginList::selectionChanged, this, guarded([this] {
                // A negative index means that nothing is selected, while 0 is the first row and a
                // valid choice.
                if (m_list->selectedIndex() < 0)
                    return;
                m_list->setEnabled(false);
                // Picking the third row sends SELECTED_INDEX 2, so the receiver has to look it up
                // in a list of the same order.
                LoginEvents::send(this, LoginEvents::ENTITEIT_SELECTED,
                                  Record{{LoginEvents::SELECTED_INDEX, m_list->selectedIndex()}});
            }));
}

LoginKeuzeLicentie::LoginKeuzeLicentie(QObject *parent) : LoginBaseView(parent)
{
    setTitle(QStringLiteral("Licentie"));
}

LoginList *LoginKeuzeLicentie::addLicenseSelector(const List &items)
{
    // Overwrites the icon in the item records themselves, which is why buildChildren() passes a
    // copy. Items that are not records are left alone.
    for (const Value &item : items.items())
        if (item.isRecord())
            item.toRecord().set(QStringLiteral("icon"), Assets::ImgGreyBullet.toString());
    auto *list = append(new LoginList(
        QStringLiteral("icon"), items,
        Record{{"label", "group_name"}, {"icon", "icon"}, {"message", "description"}}));
    list->setObjectName(QStringLiteral("licenties"));
    return list;
}

void LoginKeuzeLicentie::buildChildren()
{
    clearContent();
    List copy = Value(listField(dataRecord(), "licenses")).deepCopy().toList();
    addLabel(QStringLiteral("Open de standaard werkomgeving"));
    // The button stands for the tenant already in LICENSE_ID, so its click sends the event without
    // setting an id. Without a matching row, or when that row has no group_name, the caption is
    // "?" and the click still confirms the current id.
    const Value found = Utils::findValue(copy, QStringLiteral("id"), KorvaneServices::LICENSE_ID);
    const QString caption = found.isRecord() && !found["group_name"].isNullish()
        ? found["group_name"].toString()
        : QStringLiteral("?");
    m_default = addButton(caption);
    m_default->setObjectName(QStringLiteral("standaard"));
    connect(m_default, &LoginButton::clicked, this,
            [this] { LoginEvents::send(this, LoginEvents::LICENSE_SELECTED); });
    addLabel(QStringLiteral("Of selecteer een andere werkomgeving"));
    // Keeps the default out of the alternatives: with ids 4, 7 and 9 and LICENSE_ID 7, the list
    // offers 4 and 9. The loop ends at the removal, because the later rows have then moved down
    // one place.
    if (found.isRecord())
        for (int i = 0; i < copy.length(); ++i)
            if (copy.at(i).isRecord() && copy.at(i).toRecord().isSame(found.toRecord())) {
                copy.removeAt(i);
                break;
            }
    m_list = addLicenseSelector(copy);
    connect(m_list, &LoginList::selectionChanged, this, guarded([this] {
                const Value row = m_list->selectedItem();
                if (!row.isRecord())
                    return;
                m_list->setEnabled(false);
                // Must be set before the event goes out, since LICENSE_SELECTED carries no id and
                // its receiver can learn the choice only from here.
                KorvaneServices::LICENSE_ID = row["id"].toInt();
                LoginEvents::send(this, LoginEvents::LICENSE_SELECTED);
            }));
}
