#pragma once

#include "utilities/ReactiveValue.h"
#include "views/volumeLevels/MixerChannel.h"

#include <QAbstractListModel>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <array>

// The mixer's rows, one per channel in the order the page shows them: Speakers, Line Out, the
// microphones, Audio In 1 to 3, USB, Bluetooth. Each row holds the channel's level (slider
// steps 0..30) and its label: a fixed text, or the input's editable name. Which rows are shown
// and whether the first input row reads "All Mics" follow the model code and the base-station
// flag that the page hands over when it builds.
class MixerChannelModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the mixer controller's rows")

public:
    enum Role { ChannelRole = Qt::UserRole + 1, LabelRole, LevelRole, EditableRole, ShownRole };
    using Channel = MixerChannel::Channel;

    explicit MixerChannelModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    double level(Channel channel) const { return _levels[channel]; }
    // True when the level notified (a change, or the first assignment).
    bool setLevel(Channel channel, double level);

    // The name typed for Audio In 1, 2, 3 or USB; empty for the other channels.
    QString name(Channel channel) const { return _names[channel]; }
    bool setName(Channel channel, const QString &name);
    static bool hasName(Channel channel);

    // What the page read when it built: the rows to show and the first input row's label.
    Q_INVOKABLE void arrange(const QString &model, bool isBaseStationAvailable);

    // The row of a channel.
    static int rowOf(Channel channel);

private:
    QString label(Channel channel) const;
    bool isEditable(Channel channel) const;
    bool isShown(Channel channel) const;
    void rowChanged(Channel channel, int role);

    std::array<ReactiveValue<double>, MixerChannel::count> _levels;
    std::array<ReactiveValue<QString>, MixerChannel::count> _names;
    QString _model;
    bool _isBaseStationAvailable = false;
};
