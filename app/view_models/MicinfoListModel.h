#pragma once

#include "model_Class/Micinfo.h"

#include <QAbstractListModel>
#include <QList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// A list of microphones as list views read it: one row per microphone, its members as roles
// (null where the base station gave none). The list is replaced whole when a document arrives.
class MicinfoListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the device state's microphone lists")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role { IdRole = Qt::UserRole + 1, PidRole, ModelRole, TypeRole, LevelRole, StateRole, FwversionRole };

    explicit MicinfoListModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return int(_mics.size()); }
    // One row's members by role name, as ListModel.get gives them (empty outside the list).
    Q_INVOKABLE QVariantMap get(int row) const;
    const QList<Micinfo> &list() const { return _mics; }
    void setList(QList<Micinfo> mics);

signals:
    void countChanged();

private:
    QList<Micinfo> _mics;
};
