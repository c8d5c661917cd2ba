/*
 * Builds the fake provider catalogue and answers the panel's HTTP requests with it. The
 * constructor fills the category and item lists once, and the rest of the code only reads them,
 * turning them into JSON, XMLTV or PNG on request. A request enters through answer(), which checks
 * the login for the two .php paths, hands player_api.php actions to apiAnswer(), draws images
 * itself and passes other paths to the stream handler if one is set. Both full guides come from
 * schedule(), so they agree with each other, while the short guide computes its own programmes.
 * Ids, logos and extensions deliberately vary in form or are missing, so that a client meets the
 * irregularities of real panels.
 */
#include "demo_catalogue.h"

#include <QBuffer>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QTimeZone>

#include <algorithm>
#include <span>

namespace tavix::demo {

namespace {

// Returns the text as a quoted JSON string. The loop works on UTF-8 bytes: the three escaped
// characters are ASCII and cannot occur inside a multi-byte sequence, so letters such as Š pass
// through whole. A null string gives "", the same as an empty one.
QByteArray str(const QString &text)
{
    QByteArray out = "\"";
    for (const char c : text.toUtf8()) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        default: out += c;
        }
    }
    return out + "\"";
}

// Panels send ids as numbers in some records and as strings in others.
QByteArray idJson(int id, bool asString)
{
    // For id 7 this is "7" with its quotes or a bare 7. The result is finished JSON and must not
    // go through str() again.
    return asString ? str(QString::number(id)) : QByteArray::number(id);
}

// Parallel to countryCodes: the same index gives a category its name here and its channels their
// prefix there. The constructor counts to 8 by hand, so both arrays and that bound change
// together.
const char *const countries[] = {"Bosna i Hercegovina", "Hrvatska", "Srbija", "Slovenija",
                                 "Deutschland", "Österreich", "Italia", "Crna Gora"};
const char *const countryCodes[] = {"BA", "HR", "RS", "SI", "DE", "AT", "IT", "ME"};
// Each entry must stay a single word, because schedule() takes the second word of a channel's name
// to choose its programmes. Renaming "Sport" here without changing it there would drop those
// channels to the general list.
const char *const channelWords[] = {"Info", "Sport", "Film", "Kids", "Music", "Dokumentarni",
                                    "Novosti", "Zabava", "Kultura", "Regija", "Klasik", "Plus"};
const char *const genres[] = {"Akcija", "Komedija", "Drama", "Dokumentarni", "Animirani",
                              "Triler", "Romantika", "Naučna fantastika", "Domaći film", "Krimi"};
const char *const seriesGenres[] = {"Drama serije", "Komedije", "Krimi serije", "Dokumentarne",
                                    "Dječije", "Domaće serije"};
// The length 18 is passed by hand where words() is called; a shorter list with the old number
// would be read past its end.
const char *const filmWords[] = {"Noć", "Šuma", "Đurđevdan", "Čarobnjak", "Žena", "Ljeto",
                                 "Rijeka", "Grad", "Sjena", "Povratak", "Zvijezde", "Ćup",
                                 "Kraljica", "Tišina", "Ponoć", "Oluja", "Brdo", "Tajna"};
// Used by shortEpg() alone, which picks with modulo 15, the length of this list.
const char *const programmes[] = {"Dnevnik", "Vijesti", "Sportski pregled", "Jutarnji program",
                                  "Film: Šuma tišine", "Dokumentarac: Život na rijeci",
                                  "Muzički mozaik", "Kviz znanja", "Večernja emisija",
                                  "Crtani film", "Serija: Čuvari grada", "Žurnal",
                                  "Utakmica uživo", "Kulturni pregled", "Noćni program"};

// The panel's zone: what its times without an offset mean.
const QTimeZone &panelZone()
{
    // Built on the first call and shared afterwards. The zone has summer time, so code that needs
    // an offset must ask for it at a given moment instead of assuming one.
    static const QTimeZone zone("Europe/Sarajevo");
    return zone;
}

// Programmes by the kind of channel (the second word of its name) and the hour.
struct Show
{
    const char *title;
    const char *english; // nullptr: no English title
    const char *about;
};
// The first entry has a special role: schedule() puts it on at 19 h whatever the channel's kind,
// and recognises it by its address to give it 30 minutes. The ampersand in the last title makes
// the guide's XML escaping matter, as do the angle brackets in one of the sport titles.
const Show news[] = {{"Dnevnik", "News", "Najvažnije vijesti dana iz zemlje i svijeta, s izvještajima naših dopisnika."},
                     {"Vijesti", "Headlines", "Kratki pregled vijesti, vremenska prognoza i stanje na putevima."},
                     {"Jutarnji program", "Good morning", "Razgovori s gostima, vijesti, servisne informacije i muzika za dobro jutro."},
                     {"Tema dana", nullptr, "Analiza događaja koji su obilježili dan, uz stručnjake u studiju."},
                     {"Ekonomija & biznis", "Business", "Tržišta, kursevi, plate i cijene: šta znače za kućni budžet."}};
const Show sport[] = {{"Sportski pregled", "Sports roundup", "Rezultati, golovi i najzanimljiviji trenuci vikenda."},
                      {"Utakmica uživo", "Live match", "Prijenos utakmice uživo, s komentarom i analizom na poluvremenu."},
                      {"Košarka: Euroliga", "Basketball", "Prijenos utakmice Eurolige iz prepune dvorane."},
                      {"Magazin <Sport>", nullptr, "Priče iza rezultata: treninzi, putovanja i ljudi sporta."}};
const Show film[] = {{"Film: Šuma tišine", "Film: The Silent Forest", "Mladi šumar otkriva tajnu koja je selo držala u strahu generacijama. Drama, 2019."},
                     {"Film: Povratak", "Film: The Return", "Nakon dvadeset godina u inostranstvu, Marko se vraća u rodni grad. Drama, 2021."},
                     {"Film: Ljeto u gradu", "Film: Summer in the City", "Romantična komedija o dvoje stranaca zaglavljenih u ljetnoj vrućini."},
                     {"Serija: Čuvari grada", "Series: City Guards", "Inspektorica Ana istražuje nestanak svjedoka pred suđenje."},
                     {"Serija: Tajne Đurđevdana", nullptr, "Porodična saga u malom mjestu uoči velikog praznika."}};
const Show kids[] = {{"Crtani film", "Cartoons", "Omiljeni crtani junaci u novim avanturama."},
                     {"Škola za male", "Little school", "Brojevi, slova i pjesme za predškolce."},
                     {"Priče za laku noć", "Bedtime stories", "Bajke iz cijelog svijeta, čitaju glumci."}};
const Show other[] = {{"Muzički mozaik", "Music mosaic", "Novi spotovi, domaći izvođači i razgovori o muzici."},
                      {"Kviz znanja", "Quiz", "Tri takmičara, deset pitanja i jedna velika nagrada."},
                      {"Dokumentarac: Život na rijeci", "Documentary: Life on the River", "Ribari, splavari i ptice jedne velike rijeke kroz četiri godišnja doba."},
                      {"Kulturni pregled", "Culture", "Izložbe, koncerti, knjige i predstave ove sedmice."},
                      {"Večernja emisija", "Evening show", "Gosti večeri govore o svom radu, uz muziku uživo."},
                      {"Putopis: Jadran", "Travel: the Adriatic", "Od Istre do Boke: mjesta koja turisti rijetko vide."},
                      {"Noćni program", nullptr, "Muzika i reprize najgledanijih emisija."}};

// Draws with replacement, so a title may repeat a word. It takes count numbers from the shared
// generator, which means that a different count shifts whatever is drawn after it.
QString words(QRandomGenerator &rng, const char *const *list, int size, int count)
{
    QStringList out;
    for (int i = 0; i < count; ++i)
        out << QString::fromUtf8(list[rng.bounded(size)]);
    return out.join(QLatin1Char(' '));
}

} // namespace

// Writes the items of one category as a JSON array, with render supplying each object. The filter
// is off only for a null id: an empty but non-null one matches no item, since the constructor
// gives each item a category.
QByteArray DemoCatalogue::listOf(const QVector<Item> &items, const QString &categoryId,
                                 const std::function<QByteArray(const Item &, int)> &render)
{
    // Without a category every item is listed; "num" counts the listed items from 1.
    QByteArray out = "[";
    int num = 0;
    for (const auto &item : items) {
        if (!categoryId.isNull() && item.categoryId != categoryId)
            continue;
        // Testing num rather than the loop position keeps the commas right when the first items
        // are filtered out.
        if (num > 0)
            out += ',';
        out += render(item, ++num);
    }
    return out + "]";
}

DemoCatalogue::DemoCatalogue(QString baseUrl) : m_base(std::move(baseUrl))
{
    // A fixed seed repeats the same random sequence on each start, so tests can rely on the
    // contents. Films draw before series, so an extra draw among the films also changes the
    // series.
    QRandomGenerator rng(20261215);

    for (int c = 0; c < 8; ++c)
        m_liveCategories.push_back({idJson(c + 1, c % 2 == 0), QString::fromUtf8(countries[c]),
                                    QString::number(c + 1), c == 7});
    // Ids run on across countries without a gap. The countries get 36, 37 or 38 channels in turn,
    // 295 in all, so the ids are 1001 to 1295.
    int liveId = 1001;
    for (int c = 0; c < 8; ++c) {
        const int perCountry = 36 + (c % 3);
        for (int n = 0; n < perCountry; ++n, ++liveId) {
            Item item;
            item.id = QString::number(liveId);
            item.idJson = idJson(liveId, liveId % 3 == 0);
            // The twelve words are used up before the number rises: in the first country n = 0
            // gives "BA Info 1", n = 13 gives "BA Sport 2" and n = 36 gives "BA Info 4". The names
            // are therefore unique, which the guide ids made from them depend on.
            item.name = QStringLiteral("%1 %2 %3")
                            .arg(QLatin1String(countryCodes[c]),
                                 QString::fromUtf8(channelWords[n % 12]))
                            .arg(n / 12 + 1);
            item.categoryId = QString::number(c + 1);
            // The very first channel is one without a logo, as 1001 = 11 × 91.
            if (liveId % 11 == 0)
                item.icon = QString(); // no logo
            else if (liveId == 1004)
                item.icon = QStringLiteral("HTTP://%1/images/logo/%2.png")
                                .arg(m_base.mid(7), item.id); // not used: not "http"
            else
                item.icon = m_base + QStringLiteral("/images/logo/%1.png").arg(item.id);
            // Archive support follows from the id, and so does the JSON form of the flag. Channel
            // 1001 is divisible by 7 and odd, so it sends "1" as a string; 1004 sends a bare 1,
            // 1002 a bare 0 and 1005 the string "0". A client has to read all four.
            item.archive = liveId % 4 == 0 || liveId % 7 == 0;
            item.archiveJson = item.archive ? (liveId % 2 ? "\"1\"" : "1") : (liveId % 5 ? "0" : "\"0\"");
            m_live.push_back(item);
        }
    }

    for (int g = 0; g < 10; ++g)
        m_vodCategories.push_back({idJson(100 + g, g % 2 == 1), QString::fromUtf8(genres[g]),
                                   QString::number(100 + g), g == 9});
    // Film ids are 20001 to 20500, apart from the channel and series ids, and the years drawn run
    // from 1970 to 2024.
    for (int i = 0; i < 500; ++i) {
        Item item;
        const int id = 20001 + i;
        item.id = QString::number(id);
        item.idJson = idJson(id, i % 3 == 1);
        item.name = words(rng, filmWords, 18, 1 + int(rng.bounded(3))) +
                    QStringLiteral(" (%1)").arg(1970 + int(rng.bounded(55)));
        item.categoryId = QString::number(100 + int(rng.bounded(10)));
        // The missing poster is tested first, then the relative address: film i = 5 has none, and
        // i = 7 gets a path without a host that the client must resolve against the panel's
        // address.
        if (i % 13 == 5)
            item.icon = QString();
        else if (i % 29 == 7)
            item.icon = QStringLiteral("/images/poster/%1.png").arg(item.id); // relative
        else
            item.icon = m_base + QStringLiteral("/images/poster/%1.png").arg(item.id);
        // The order of the tests matters where both hold: i = 3 has no extension, but i = 20,
        // which also leaves 3 when divided by 17, is already an mkv because it is divisible by 5.
        item.extension = i % 5 == 0 ? QStringLiteral("mkv") : (i % 17 == 3 ? QString() : QStringLiteral("mp4"));
        m_films.push_back(item);
    }

    for (int g = 0; g < 6; ++g)
        m_seriesCategories.push_back({idJson(200 + g, true), QString::fromUtf8(seriesGenres[g]),
                                      QString::number(200 + g)});
    for (int i = 0; i < 120; ++i) {
        Item item;
        const int id = 501 + i;
        item.id = QString::number(id);
        item.idJson = idJson(id, i % 2 == 0);
        item.name = words(rng, filmWords, 18, 2);
        item.categoryId = QString::number(200 + int(rng.bounded(6)));
        item.icon = i % 11 == 4 ? QString()
                                : m_base + QStringLiteral("/images/poster/s%1.png").arg(item.id);
        // One to three seasons are drawn, but seriesInfo() only asks whether there is more than
        // one, so 2 and 3 lead to the same answer.
        item.seasons = 1 + int(rng.bounded(3));
        m_series.push_back(item);
    }
}

QByteArray DemoCatalogue::categories(const QVector<Category> &list) const
{
    QByteArray out = "[";
    for (const auto &c : list) {
        // The opening bracket alone has size 1, so anything longer means an entry has been written
        // and a comma is due.
        if (out.size() > 1)
            out += ',';
        out += "{\"category_id\":" + c.idJson + ",\"category_name\":" + str(c.name) +
               ",\"parent_id\":0,\"is_adult\":" + (c.adult ? "1" : "0") + "}";
    }
    return out + "]";
}

// A channel without a logo sends an empty string here, while a film without a poster sends null.
// The guide id is the one xmltv() uses, which lets a client join channels to programmes; a channel
// without one sends null.
QByteArray DemoCatalogue::liveStreams(const QString &categoryId) const
{
    return listOf(m_live, categoryId, [](const Item &s, int num) {
        return "{\"num\":" + QByteArray::number(num) + ",\"name\":" + str(s.name) +
               ",\"stream_type\":\"live\",\"stream_id\":" + s.idJson +
               ",\"stream_icon\":" + str(s.icon) + ",\"epg_channel_id\":" +
               (epgChannelId(s).isEmpty() ? QByteArray("null") : str(epgChannelId(s))) +
               ",\"added\":\"1700000000\"" +
               ",\"category_id\":" + str(s.categoryId) + ",\"tv_archive\":" + s.archiveJson +
               ",\"tv_archive_duration\":" + (s.archive ? "7" : "0") + "}";
    });
}

// The rating is derived from the id and goes from 5 to 9.9: film 20001 gets 5.1 and 20050 starts
// again at 5. A film without an extension leaves the key out altogether instead of sending it
// empty.
QByteArray DemoCatalogue::vodStreams(const QString &categoryId) const
{
    return listOf(m_films, categoryId, [](const Item &f, int num) {
        QByteArray out = "{\"num\":" + QByteArray::number(num) + ",\"name\":" + str(f.name) +
               ",\"stream_type\":\"movie\",\"stream_id\":" + f.idJson +
               ",\"stream_icon\":" + (f.icon.isEmpty() ? QByteArray("null") : str(f.icon)) +
               ",\"rating\":\"" + QByteArray::number(5 + (f.id.toInt() % 50) / 10.0) +
               "\",\"added\":\"1700000000\",\"category_id\":" + str(f.categoryId);
        if (!f.extension.isEmpty())
            out += ",\"container_extension\":" + str(f.extension);
        return out + "}";
    });
}

QByteArray DemoCatalogue::seriesList(const QString &categoryId) const
{
    return listOf(m_series, categoryId, [](const Item &s, int num) {
        return "{\"num\":" + QByteArray::number(num) + ",\"name\":" + str(s.name) +
               ",\"series_id\":" + s.idJson + ",\"cover\":" + str(s.icon) +
               ",\"plot\":\"\",\"rating\":\"7\",\"category_id\":" + str(s.categoryId) + "}";
    });
}

// The film is not looked up, so an id outside the catalogue gets an answer of the same shape. The
// id is written unquoted as stream_id and must therefore be a number for the result to be valid
// JSON.
QByteArray DemoCatalogue::vodInfo(const QString &vodId) const
{
    const QString subs = m_base + QStringLiteral("/subs/");
    // The subtitle files stand in the shapes panels use: a labelled list, a map of languages
    // and a bare address with a query.
    return "{\"info\":{\"name\":\"Film " + vodId.toUtf8() +
           "\",\"movie_image\":" + str(m_base + "/images/poster/" + vodId + ".png") +
           ",\"subtitles\":[{\"url\":" + str(subs + "film.en.srt") +
           ",\"label\":\"English\"},{\"file\":" + str(subs + "film.bs.vtt") +
           ",\"language\":\"Bosanski\"}]},\"movie_data\":{\"stream_id\":" + vodId.toUtf8() +
           ",\"subs\":{\"Deutsch\":" + str(subs + "film.de.SRT?token=demo") +
           "},\"trailer\":" + str(m_base + "/trailers/" + vodId + ".mp4") + "}}";
}

// An unknown series is answered too, under the name "Series" and with two ordinary seasons,
// because the defaults stay when the search finds nothing.
QByteArray DemoCatalogue::seriesInfo(const QString &seriesId) const
{
    int seasons = 2;
    QString name = QStringLiteral("Series");
    for (const auto &s : m_series)
        if (s.id == seriesId) {
            seasons = s.seasons;
            name = s.name;
        }
    // Seasons "1", "2" and "10": ordered by number, not as text.
    QStringList keys{QStringLiteral("10"), QStringLiteral("1")};
    // The keys are written as 10, 1, 2, so a client that keeps the order received, or sorts the
    // keys as text, shows the seasons wrongly.
    if (seasons > 1)
        keys << QStringLiteral("2");
    QByteArray episodes = "{";
    // Leaves a block of 100 ids to each series and counts on through the seasons. Series 501 has
    // 50100 and 50101 in season 10, then 50102 to 50107 in season 1. At most 14 are used, so the
    // blocks do not overlap.
    int episodeId = seriesId.toInt() * 100;
    for (const QString &season : keys) {
        if (episodes.size() > 1)
            episodes += ',';
        episodes += str(season) + ":[";
        const int count = season == QLatin1String("10") ? 2 : 6;
        for (int e = 1; e <= count; ++e, ++episodeId) {
            if (e > 1)
                episodes += ',';
            episodes += "{\"id\":" + idJson(episodeId, e % 2 == 0) + ",\"episode_num\":" +
                        QByteArray::number(e);
            // Every third episode has no title, so the client must make one up. The name and
            // season are filled in by one call, so a percent sign in the name would not be taken
            // for a placeholder.
            if (e % 3 != 0)
                episodes += ",\"title\":" + str(QStringLiteral("%1 – S%2E%3").arg(name, season).arg(e));
            // Episode 4 has no extension at all; of the others, odd numbers are mp4 and even ones
            // mkv.
            if (e % 4 != 0)
                episodes += ",\"container_extension\":\"" + QByteArray(e % 2 ? "mp4" : "mkv") + "\"";
            episodes += ",\"info\":{\"subtitles\":{\"English\":" +
                        str(m_base + "/subs/episode.en.srt") + "}}}";
        }
        episodes += "]";
    }
    episodes += "}";
    return "{\"seasons\":[],\"info\":{\"name\":" + str(name) +
           ",\"subtitle\":" + str(m_base + "/subs/episode.bs.vtt") +
           "},\"episodes\":" + episodes + "}";
}

// The channel need not exist: its id only seeds the choice of titles and lengths, and text that is
// not a number counts as 0.
QByteArray DemoCatalogue::shortEpg(const QString &streamId, const QDateTime &now) const
{
    // Programmes of 30 to 90 minutes from two hours ago on, titles Base64 of UTF-8 text.
    const int seed = streamId.toInt();
    QDateTime start = now.addSecs(-2 * 3600);
    // Rounds down to the last full or half hour. At 14:47:20 the start is first 12:47:20, then 17
    // minutes and 20 seconds are taken off, which gives 12:30:00.
    start = start.addSecs(-(start.time().minute() % 30) * 60 - start.time().second());
    QByteArray out = "{\"epg_listings\":[";
    for (int i = 0; i < 14; ++i) {
        // Since 7 leaves 1 when divided by 3, the lengths go round 30, 60 and 90 minutes,
        // beginning at a place set by the id. Channel 1001 starts with 90, then 30, then 60. Three
        // in a row always make three hours, so 14 programmes reach well past the present.
        const int minutes = 30 + ((seed + i * 7) % 3) * 30;
        const QDateTime end = start.addSecs(minutes * 60);
        if (i)
            out += ',';
        const QString title = QString::fromUtf8(programmes[(seed + i) % 15]);
        // The Base64 alphabet holds nothing that JSON needs escaped, so the title can be put
        // between quotes without str().
        out += "{\"id\":\"" + QByteArray::number(seed * 100 + i) + "\",\"epg_id\":\"" +
               streamId.toUtf8() + "\",\"title\":\"" + title.toUtf8().toBase64() +
               "\",\"lang\":\"\",\"start\":\"" +
               start.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8() + "\",\"end\":\"" +
               end.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8() +
               "\",\"description\":\"\",\"channel_id\":\"ch" + streamId.toUtf8() +
               "\",\"start_timestamp\":\"" + QByteArray::number(start.toSecsSinceEpoch()) +
               "\",\"stop_timestamp\":\"" + QByteArray::number(end.toSecsSinceEpoch()) + "\"}";
        start = end;
    }
    return out + "]}";
}

// Turns "BA Sport 2" into "ba.sport.2". Callers must check for an empty result, which means that
// the channel is left out of the XMLTV guide.
QString DemoCatalogue::epgChannelId(const Item &channel)
{
    // Guides name channels by free text; one channel has no guide id at all.
    if (channel.id == QLatin1String("1010"))
        return QString();
    return channel.name.toLower().replace(' ', '.');
}

// Lays programmes end to end over eight days, from midnight two days ago. The result depends only
// on the channel and the panel's current date, so separate calls on one day return the same
// broadcasts and the guides match. On the next day the same sequence of draws begins from a later
// midnight.
QVector<DemoCatalogue::Broadcast> DemoCatalogue::schedule(const Item &channel,
                                                          const QDateTime &now) const
{
    const QDate today = now.toTimeZone(panelZone()).date();
    // Both limits are calendar midnights in the panel's zone, not multiples of 86400 seconds, so
    // they stay right when a day has 23 or 25 hours.
    const qint64 from = QDateTime(today.addDays(-2), QTime(0, 0), panelZone()).toSecsSinceEpoch();
    const qint64 to = QDateTime(today.addDays(6), QTime(0, 0), panelZone()).toSecsSinceEpoch();
    const QString kind = channel.name.section(QLatin1Char(' '), 1, 1);
    // The span points into the static lists without copying them, which is what allows the list
    // and the show to be recognised by address below.
    std::span<const Show> shows(other);
    if (kind == QLatin1String("Info") || kind == QLatin1String("Novosti") || kind == QLatin1String("Regija"))
        shows = news;
    else if (kind == QLatin1String("Sport"))
        shows = sport;
    else if (kind == QLatin1String("Film") || kind == QLatin1String("Klasik") || kind == QLatin1String("Plus"))
        shows = film;
    else if (kind == QLatin1String("Kids"))
        shows = kids;
    // A third of the channels carry English titles, and even there a show may have none, so the
    // client must cope with one language only.
    const bool english = channel.id.toInt() % 3 == 0;
    // A generator of its own, seeded with the id, keeps a channel's programmes independent of the
    // other channels and of the order in which they are asked for.
    QRandomGenerator rng(quint32(channel.id.toInt()));
    QVector<Broadcast> out;
    int episode = 1 + int(rng.bounded(40));
    for (qint64 t = from; t < to;) {
        // The hour is looked at only when a programme starts. One starting at 19:00 is the news
        // until 19:30, and the next start is still in that hour, so the news comes again. No
        // random number is drawn for the news slot.
        const int hour = QDateTime::fromSecsSinceEpoch(t, panelZone()).time().hour();
        // News at the top of the evening on every channel; films run longer.
        const Show &show = hour == 19 ? news[0] : shows[rng.bounded(int(shows.size()))];
        // Films last 90, 105 or 120 minutes and other shows 30, 45, 60 or 75. The address test
        // also catches the main news when a news channel draws it at another hour.
        const qint64 minutes = &show == &news[0] ? 30
                               : shows.data() == film ? 90 + 15 * int(rng.bounded(3))
                                                      : 30 + 15 * int(rng.bounded(4));
        Broadcast b{t, t + minutes * 60, QString::fromUtf8(show.title),
                    english && show.english ? QString::fromUtf8(show.english) : QString(),
                    QString::fromUtf8(show.about) + QStringLiteral(" (%1. dio)").arg(episode++)};
        out.push_back(b);
        // The next programme begins where this one stops, so there are no gaps or overlaps. The
        // loop checks only the start, so the last one may end after the closing midnight.
        t = b.stop;
    }
    return out;
}

// Writes the whole guide in two passes, because the XMLTV format wants the channel elements before
// the first programme. Both passes skip a channel without a guide id, so no programme refers to an
// undeclared channel.
QByteArray DemoCatalogue::xmltv(const QDateTime &now) const
{
    // Also escapes the double quote, which attribute values need, so ids and texts can share it.
    const auto escaped = [](const QString &text) {
        return text.toHtmlEscaped().toUtf8();
    };
    const auto stamp = [](qint64 t) {
        const QDateTime at = QDateTime::fromSecsSinceEpoch(t, panelZone());
        // The offset is taken at the broadcast's own time, so a guide that spans a clock change
        // has both values. An evening programme at 19:30 ends in "193000 +0200" in summer and
        // "193000 +0100" in winter.
        const int offset = at.offsetFromUtc() / 60;
        return at.toString(QStringLiteral("yyyyMMddHHmmss")).toUtf8() +
               QStringLiteral(" %1%2%3")
                   .arg(offset < 0 ? QLatin1Char('-') : QLatin1Char('+'))
                   .arg(std::abs(offset) / 60, 2, 10, QLatin1Char('0'))
                   .arg(std::abs(offset) % 60, 2, 10, QLatin1Char('0'))
                   .toUtf8();
    };
    QByteArray out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                     "<!DOCTYPE tv SYSTEM \"xmltv.dtd\">\n"
                     "<tv generator-info-name=\"TAVIX demo panel\">\n";
    for (const Item &c : m_live) {
        if (epgChannelId(c).isEmpty())
            continue;
        out += "  <channel id=\"" + escaped(epgChannelId(c)) + "\">\n    <display-name>" +
               escaped(c.name) + "</display-name>\n  </channel>\n";
    }
    for (const Item &c : m_live) {
        const QByteArray id = escaped(epgChannelId(c));
        if (id.isEmpty())
            continue;
        for (const Broadcast &b : schedule(c, now)) {
            out += "  <programme start=\"" + stamp(b.start) + "\" stop=\"" + stamp(b.stop) +
                   "\" channel=\"" + id + "\">\n    <title lang=\"bs\">" + escaped(b.title) +
                   "</title>\n";
            if (!b.titleEn.isEmpty())
                out += "    <title lang=\"en\">" + escaped(b.titleEn) + "</title>\n";
            out += "    <desc lang=\"bs\">" + escaped(b.description) + "</desc>\n  </programme>\n";
        }
    }
    return out + "</tv>\n";
}

// The full guide of one channel in JSON, from the same broadcasts as the XMLTV guide. An unknown
// channel gets an empty list rather than an error.
QByteArray DemoCatalogue::simpleDataTable(const QString &streamId, const QDateTime &now) const
{
    const auto item = std::find_if(m_live.begin(), m_live.end(),
                                   [&](const Item &i) { return i.id == streamId; });
    QByteArray out = "{\"epg_listings\":[";
    if (item == m_live.end())
        return out + "]}";
    const qint64 at = now.toSecsSinceEpoch();
    // Written without an offset, so the reader has to know the panel's zone, which the account
    // answer names. The timestamps beside it are free of that.
    const auto local = [](qint64 t) {
        return QDateTime::fromSecsSinceEpoch(t, panelZone())
            .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
            .toUtf8();
    };
    int n = 0;
    for (const Broadcast &b : schedule(*item, now)) {
        if (n)
            out += ',';
        // The factor 10000 keeps entry ids apart between channels: eight days of programmes of at
        // least 30 minutes make fewer than 400. A broadcast is playing from its start up to but
        // not including its stop, so at a change exactly one is marked, and the one just ended
        // already counts as archived if the channel keeps an archive.
        out += "{\"id\":\"" + QByteArray::number(streamId.toInt() * 10000 + n) + "\",\"epg_id\":\"" +
               streamId.toUtf8() + "\",\"title\":\"" + b.title.toUtf8().toBase64() +
               "\",\"lang\":\"bs\",\"start\":\"" + local(b.start) + "\",\"end\":\"" +
               local(b.stop) + "\",\"description\":\"" + b.description.toUtf8().toBase64() +
               "\",\"channel_id\":" + str(epgChannelId(*item)) + ",\"start_timestamp\":\"" +
               QByteArray::number(b.start) + "\",\"stop_timestamp\":\"" + QByteArray::number(b.stop) +
               "\",\"now_playing\":" + (b.start <= at && at < b.stop ? "1" : "0") +
               ",\"has_archive\":" + (item->archive && b.stop <= at ? "1" : "0") + "}";
        ++n;
    }
    return out + "]}";
}

// What param means depends on the action: a category for the lists, where null asks for
// everything, and an item's id for the details and guides. The caller has checked the login by
// then.
QByteArray DemoCatalogue::apiAnswer(const QString &action, const QString &param,
                                    const QDateTime &now) const
{
    if (action == QLatin1String("get_live_categories"))
        return categories(m_liveCategories);
    if (action == QLatin1String("get_vod_categories"))
        return categories(m_vodCategories);
    if (action == QLatin1String("get_series_categories"))
        return categories(m_seriesCategories);
    if (action == QLatin1String("get_live_streams"))
        return liveStreams(param);
    if (action == QLatin1String("get_vod_streams"))
        return vodStreams(param);
    if (action == QLatin1String("get_series"))
        return seriesList(param);
    if (action == QLatin1String("get_vod_info"))
        return vodInfo(param);
    if (action == QLatin1String("get_series_info"))
        return seriesInfo(param);
    if (action == QLatin1String("get_short_epg"))
        return shortEpg(param, now);
    if (action == QLatin1String("get_simple_data_table"))
        return simpleDataTable(param, now);
    // An unknown action gets an empty list, which is still valid JSON.
    return "[]";
}

// Draws a logo or poster from the id in the path alone, so no image files are needed and ids
// outside the catalogue work too.
panel::Response DemoCatalogue::image(const QByteArray &path) const
{
    const bool logo = path.startsWith("/images/logo/");
    // Cuts off ".png", so "/images/poster/s501.png" leaves "s501". The path must end that way,
    // which answer() checks before calling.
    const QByteArray id = path.mid(path.lastIndexOf('/') + 1).chopped(4);
    const QSize size = logo ? QSize(160, 160) : QSize(240, 360);
    // A plain hash with 32-bit wraparound, so an id keeps its colour from run to run; Qt's own
    // qHash may be seeded differently in each process.
    quint32 hash = 2166136261u;
    for (char c : id)
        hash = (hash ^ quint8(c)) * 16777619u;
    const QColor base = QColor::fromHsv(int(hash % 360), 150, 170);

    QImage img(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined contents, and without this the corners outside the rounded
    // rectangle would show them.
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, size.width(), size.height());
    g.setColorAt(0, base.lighter(130));
    g.setColorAt(1, base.darker(220));
    p.setBrush(g);
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(QPointF(0, 0), QSizeF(size)), logo ? 32 : 12, logo ? 32 : 12);
    p.setPen(Qt::white);
    QFont font(QStringLiteral("Inter"));
    font.setBold(true);
    font.setPixelSize(logo ? 44 : 40);
    p.setFont(font);
    // A logo has room for the last three digits only, so channel 1042 shows "042"; a poster shows
    // its id whole, as "#20001" or "#s501".
    p.drawText(img.rect(), Qt::AlignCenter, logo ? QString::fromLatin1(id.right(3))
                                                 : QStringLiteral("#%1").arg(QString::fromLatin1(id)));
    // The painter must let go of the image before it is encoded.
    p.end();

    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "PNG");
    // Used here just to wrap the bytes in a response; the type is then replaced.
    panel::Response r = panel::Response::json(png);
    r.contentType = "image/png";
    return r;
}

panel::Response DemoCatalogue::answer(const panel::Request &request) const
{
    if (request.path == "/player_api.php") {
        const bool known = request.queryValue(QStringLiteral("username")) == QLatin1String(username) &&
                           request.queryValue(QStringLiteral("password")) == QLatin1String(password);
        const QString action = request.queryValue(QStringLiteral("action"));
        // Without an action the account itself is described, even for a wrong login, where auth is
        // 0 and the rest looks the same. The expiry is counted from the moment of the request, so
        // it moves along with the clock; zero or less reports an expired account.
        if (action.isEmpty()) {
            const qint64 exp = QDateTime::currentSecsSinceEpoch() + m_expiresIn;
            return panel::Response::json(
                "{\"user_info\":{\"username\":\"demo\",\"password\":\"demo\",\"message\":\"\","
                "\"auth\":" + QByteArray(known ? "1" : "0") +
                ",\"status\":\"" + QByteArray(m_expiresIn > 0 ? "Active" : "Expired") +
                "\",\"exp_date\":\"" + QByteArray::number(exp) +
                "\",\"is_trial\":\"0\",\"active_cons\":\"0\",\"max_connections\":\"2\"},"
                "\"server_info\":{\"url\":\"127.0.0.1\",\"timezone\":\"Europe/Sarajevo\","
                "\"timestamp_now\":" + QByteArray::number(QDateTime::currentSecsSinceEpoch()) +
                ",\"time_now\":\"" +
                QDateTime::currentDateTimeUtc().toTimeZone(panelZone()).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8() +
                "\"}}");
        }
        // With an action, a wrong login gets this object where the client would expect a list.
        if (!known)
            return panel::Response::json("{\"user_info\":{\"auth\":0}}");
        // Each action takes at most one of these parameters.
        QString param;
        // If none of the four is present, param stays null and the lists come unfiltered. If
        // several are, the last one in the query wins.
        for (const auto &[k, v] : request.query())
            if (k == QLatin1String("category_id") || k == QLatin1String("vod_id") ||
                k == QLatin1String("series_id") || k == QLatin1String("stream_id"))
                param = v;
        return panel::Response::json(apiAnswer(action, param, QDateTime::currentDateTime()));
    }
    if (request.path == "/xmltv.php") {
        // A wrong login is answered in JSON although the guide is XML, so a client must not assume
        // the format.
        if (request.queryValue(QStringLiteral("username")) != QLatin1String(username) ||
            request.queryValue(QStringLiteral("password")) != QLatin1String(password))
            return panel::Response::json("{\"user_info\":{\"auth\":0}}");
        panel::Response r = panel::Response::json(xmltv(QDateTime::currentDateTime()));
        r.contentType = "application/xml; charset=utf-8";
        return r;
    }
    if (request.path.startsWith("/images/") && request.path.endsWith(".png"))
        return image(request.path);
    // Everything else belongs to the handler, including its own answer for unknown paths; the 404
    // below is for a catalogue without one.
    if (m_streams)
        return m_streams(request);
    return panel::Response::json("{}", 404);
}

} // namespace tavix::demo
