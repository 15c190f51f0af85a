#pragma once

// Shows a list of the value model in QML: one row per shown item, record fields as roles.

#include "value.h"

#include <QAbstractListModel>
#include <QMetaObject>

class ValueListModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged FINAL)

public:
    explicit ValueListModel(QObject *parent = nullptr);

    // The roles are fixed when the list is set: "modelData" (the whole item), "index" is QML's own,
    // and one role per field name, taken from roleFields or else from the fields of the items.
    void setList(const List &list, const QStringList &roleFields = {});
    List list() const { return m_list; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    Q_INVOKABLE QVariant get(int row) const;

signals:
    void countChanged();

private:
    void watchRecords();
    void unwatchRecords();

    List m_list;
    QStringList m_fields;
    QList<QMetaObject::Connection> m_listConnections;
    QList<QMetaObject::Connection> m_recordConnections;
};
