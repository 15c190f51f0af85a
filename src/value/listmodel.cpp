/*
 * Presents a List to QML views. setList() stores the list, fixes the roles and subscribes to the
 * list's notifier, whose signals become the row signals a view listens to. The record behind each
 * shown row is watched as well, so a field change becomes a dataChanged for that row. Values are
 * read from the list when data() is asked for them, and rows stand for the shown items, so hidden
 * ones take up no row.
 */
#include "listmodel.h"

namespace {
// Field i of m_fields has the role FirstFieldRole + i: roleNames() hands that number out and
// data() subtracts it again, so both must use the same base.
constexpr int ModelDataRole = Qt::UserRole + 1;
constexpr int FirstFieldRole = Qt::UserRole + 2;
} // namespace

ValueListModel::ValueListModel(QObject *parent) : QAbstractListModel(parent) {}

void ValueListModel::setList(const List &list, const QStringList &roleFields)
{
    beginResetModel();
    // The old list may live on elsewhere. Its signals have to be cut off before m_list changes, or
    // they would report rows of a list that is no longer shown.
    for (const auto &c : std::as_const(m_listConnections))
        disconnect(c);
    m_listConnections.clear();
    unwatchRecords();
    m_list = list;
    m_fields = roleFields;
    if (m_fields.isEmpty()) {
        // This reads source(), not the shown items, so a field found only in records hidden by a
        // filter gets its role too.
        for (const Value &item : list.source()) {
            if (!item.isRecord())
                continue;
            for (const QString &key : item.toRecord().keys())
                if (!m_fields.contains(key))
                    m_fields.append(key);
        }
    }
    ListNotifier *d = list.notifier();
    m_listConnections << connect(d, &ListNotifier::reset, this, [this] {
        beginResetModel();
        unwatchRecords();
        endResetModel();
        watchRecords();
        emit countChanged();
    });
    m_listConnections << connect(d, &ListNotifier::inserted, this, [this](int first, int count) {
        // Qt wants the last row included: first 2 and count 3 give rows 2 to 4.
        beginInsertRows(QModelIndex(), first, first + count - 1);
        endInsertRows();
        unwatchRecords();
        watchRecords();
        emit countChanged();
    });
    m_listConnections << connect(d, &ListNotifier::removed, this, [this](int first, int count) {
        beginRemoveRows(QModelIndex(), first, first + count - 1);
        endRemoveRows();
        unwatchRecords();
        watchRecords();
        emit countChanged();
    });
    m_listConnections << connect(d, &ListNotifier::updated, this,
                                 [this](int row) { emit dataChanged(index(row), index(row)); });
    endResetModel();
    watchRecords();
    emit countChanged();
}

void ValueListModel::watchRecords()
{
    // A change to a field of a shown record repaints its row. Each row watches its own record,
    // so a change finds its row at once: the connections are made again whenever rows come, go
    // or the list is reset, so a row's number stays right. A record shown in two rows repaints
    // both.
    const int n = m_list.length();
    for (int row = 0; row < n; ++row) {
        const Value item = m_list.at(row);
        if (!item.isRecord())
            continue;
        m_recordConnections << connect(item.toRecord().notifier(), &RecordNotifier::changed, this,
                                       [this, row] { emit dataChanged(index(row), index(row)); });
    }
}

void ValueListModel::unwatchRecords()
{
    for (const auto &c : std::as_const(m_recordConnections))
        disconnect(c);
    m_recordConnections.clear();
}

int ValueListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_list.length();
}

QVariant ValueListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_list.length())
        return QVariant();
    const Value item = m_list.at(index.row());
    if (role == ModelDataRole || role == Qt::DisplayRole)
        return item.toVariant();
    const int field = role - FirstFieldRole;
    if (field < 0 || field >= m_fields.size())
        return QVariant();
    // An item that is no record, or lacks the field, gives undefined here, which becomes an
    // invalid QVariant.
    return item[m_fields.at(field)].toVariant();
}

QHash<int, QByteArray> ValueListModel::roleNames() const
{
    QHash<int, QByteArray> roles{{ModelDataRole, "modelData"}};
    for (int i = 0; i < m_fields.size(); ++i)
        roles.insert(FirstFieldRole + i, m_fields.at(i).toUtf8());
    return roles;
}

QVariant ValueListModel::get(int row) const
{
    return m_list.at(row).toVariant();
}
