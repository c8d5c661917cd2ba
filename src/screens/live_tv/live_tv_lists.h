#pragma once

#include "core/panel_records.h"
#include "screens/live_tv/guide_rules.h"
#include "screens/common/list_filter.h"
#include "services/favorites.h"
#include "ui/row_list_model.h"

#include <QPointer>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>
#include <vector>

namespace tavix {

class OnAirGuide;

// A list of channel records with every name folded for search once, when the list is made. The
// favourites list and the filtered views share the records.
struct ChannelList
{
    PanelRecords records;
    SearchIndex names;
    MemberTexts streamIds;

    // The text form of the stream_id of records[i]: what its guide and its heart are found by.
    QString streamId(size_t i) const { return streamIds.text(records[i], i); }

    // The rows whose name contains the query, in order.
    std::vector<int> matching(const QString &query) const { return names.matching(query); }
    // The row of the record with the same received stream_id, or -1.
    int rowOf(const PanelRecord &channel) const;

    static std::shared_ptr<const ChannelList> make(PanelRecords records);
    // The records of from whose favourite key is in favourites, in from's order.
    static std::shared_ptr<const ChannelList> favoritesOf(const ChannelList &from,
                                                          const Favorites &favorites);
    // The records of from that filter keeps, in from's order; from itself when it keeps all.
    static std::shared_ptr<const ChannelList> filtered(const std::shared_ptr<const ChannelList> &from,
                                                       const ListFilter &filter);
};
using ChannelListPtr = std::shared_ptr<const ChannelList>;

// The categories column: "All channels", "Favorites", then the categories that match the query.
class CategoryModel : public tavix::RowListModel
{
    Q_OBJECT
    // Named in QML for its kinds (CategoryModel.Favorites); only the browser makes one.
    QML_ELEMENT
    QML_UNCREATABLE("Made by ChannelBrowser")
public:
    // Hidden: shown dimmed while hidden ones are listed. Locked: held back by the parental lock.
    enum Roles { TitleRole = Qt::UserRole + 1, KindRole, CountRole, SelectedRole, HiddenRole, LockedRole };
    enum Kind { AllChannels, Favorites, Category };
    Q_ENUM(Kind)

    explicit CategoryModel(QObject *parent = nullptr);

    QHash<int, QByteArray> roleNames() const override;

    void setCategories(PanelRecords categories);
    // What each category (in the order set) is: hidden, and held back by the parental lock.
    void setMarks(std::vector<bool> hidden, std::vector<bool> heldBack);
    bool isHidden(int row) const;
    bool isHeldBack(int row) const;
    // Which entry is highlighted: favourites, all channels (no id), or the category with id.
    void setSelection(bool favorites, const std::optional<QString> &categoryId);
    void setFavoriteCount(int count);

    // The category id text of a row (rows from 2 on), for choosing it.
    QString categoryId(int row) const;
    Kind kind(int row) const { return row == 0 ? AllChannels : row == 1 ? Favorites : Category; }

protected:
    QVariant itemData(int item, int row, int role) const override;

private:
    PanelRecords m_categories;
    std::vector<QString> m_ids;
    std::vector<bool> m_hidden;
    std::vector<bool> m_heldBack;
    bool m_favorites = false;
    std::optional<QString> m_selectedId;
    int m_favoriteCount = 0;
};

// The channel column: the channels of the current list that match the search.
class ChannelModel : public tavix::RowListModel
{
    Q_OBJECT
    // Known to QML as the type of the screen's channels, so views read its members by type.
    QML_ANONYMOUS
    // What a channel without a name is called; also what a screen reader says for a channel whose
    // name is empty.
    Q_PROPERTY(QString namelessName READ namelessName NOTIFY relabelled)
public:
    enum Roles {
        NameRole = Qt::UserRole + 1,
        LogoRole,
        FavoriteRole,
        SelectedRole,
        // What is on air (empty when unknown), how much of it has passed (0 to 1; -1 when
        // unknown), and what comes next with its start time ("" when unknown).
        OnAirTitleRole,
        OnAirProgressRole,
        NextTitleRole,
        NextStartRole,
        // Hidden by the subscriber (itself or its category): listed, dimmed, while hidden ones show.
        HiddenRole,
    };

    // How long the rows in view must stay put before their guides are asked for.
    static constexpr int settleMs = 150;

    static QString namelessName() { return tr("Channel"); }

    explicit ChannelModel(QObject *parent = nullptr);

    QHash<int, QByteArray> roleNames() const override;

    void setList(ChannelListPtr list);
    // The same list less some of its channels (a favourite un-hearted): only their rows go, so
    // the rest keep their place. Anything else is set as a new list.
    void replaceList(ChannelListPtr list);
    void setQuery(const QString &query);
    // The favourites the hearts show; followed until another is set.
    void setFavorites(const tavix::Favorites *favorites);
    // What the rows' hidden marks come from.
    void setMarks(const ListFilter &filter);
    // Missing for none. Every row with the channel's stream_id is highlighted; the one at
    // listIndex (in the list), where it shows that channel, is the selected row.
    void setSelected(const PanelRecord &channel, int listIndex = -1);
    // Where the rows' programmes come from; the rows in view and a margin around them are
    // wanted there once they have stayed put a moment.
    void setOnAirGuide(OnAirGuide *guide);
    // The view tells which rows it shows (first to last, -1 for none).
    Q_INVOKABLE void showRowsInView(int first, int last);

    const ChannelListPtr &list() const { return m_list; }
    const std::vector<int> &visible() const { return rows(); }
    PanelRecord record(int row) const;
    // The index in the list of a visible row, or -1.
    int visibleIndex(int row) const { return itemIndex(row); }
    // The row showing the selected channel, or -1; its index in the list.
    int selectedRow() const { return m_selectedRow; }
    int selectedIndex() const { return m_selectedIndex; }

signals:
    // The selection moved or the rows around it were rebuilt (a new list or search); not when
    // rows merely came and went around it.
    void selectedRowMoved();

protected:
    QVariant itemData(int item, int row, int role) const override;
    void rowsReplaced() override;

private:
    void findSelectedRow();
    struct RowsAround
    {
        int first;
        int last;
        int margin;
    };
    // The rows in view (none: last < first) and the margin around them whose guides are wanted.
    RowsAround rowsAround() const;
    // Asks for the guides of the rows in view, then of those around them.
    void wantRowsInView();
    // The on-air roles of the rows in view that show streamId (all of them when it is null).
    void onAirChanged(const QString *streamId);

    ChannelListPtr m_list = ChannelList::make({});
    QPointer<const tavix::Favorites> m_favorites;
    QMetaObject::Connection m_favoritesConnection;
    ListFilter m_marks;
    PanelRecord m_selected;
    PanelValue m_selectedId;
    int m_selectedIndex = -1; // in the list
    int m_selectedRow = -1;   // in the visible rows

    QPointer<OnAirGuide> m_onAir;
    int m_viewFirst = -1;
    int m_viewLast = -1;
    QTimer m_settle;
};

// The guide of the selected channel, one row per listing; the programme on air is marked.
class GuideModel : public tavix::RowListModel
{
    Q_OBJECT
    QML_ANONYMOUS
    // The row on air now, or -1; the view scrolls to it when it changes.
    Q_PROPERTY(int onAirRow READ onAirRow NOTIFY onAirRowChanged)
public:
    // Begun: the programme has started, so catch-up can play it (the rule of planCatchup).
    enum Roles { TitleRole = Qt::UserRole + 1, TimesRole, OnAirRole, BegunRole };

    using RowListModel::RowListModel;

    QHash<int, QByteArray> roleNames() const override;

    // The listings, and the time (seconds since the epoch) that tells which is on air.
    void setListings(PanelRecords listings, qint64 now = 0);
    // How their times are read (the panel's zone, the guide time offset); they are read again.
    void setZone(const GuideZone &zone);
    const GuideZone &zone() const { return m_zone; }
    const PanelRecords &listings() const { return m_listings; }
    // The clock moved on.
    void setNow(qint64 now);
    int onAirRow() const { return m_onAirRow; }

signals:
    void onAirRowChanged();

protected:
    QVariant itemData(int item, int row, int role) const override;

private:
    PanelRecords m_listings;
    GuideZone m_zone;
    std::vector<std::optional<std::pair<qint64, qint64>>> m_spans;
    // Each listing's start as catch-up reads it (its start text), seconds since the epoch.
    std::vector<std::optional<qint64>> m_starts;
    qint64 m_now = 0;
    int m_onAirRow = -1;
};

} // namespace tavix
