#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace tavix {

// The label of key ("live", "movies", ...) in language, from that language's catalogue (context
// "Texts"): the source text (English) when the language is none of ours, and key itself when it
// is none of the keyed labels.
QString tavixText(const QString &language, const QString &key);

// The keyed labels in the interface language, in one object that every view binds to
// (`Texts.movies`). Read through tavixText in the language of the catalogue in force, so a
// language chosen in Settings relabels every view at once.
class Texts : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    // The language code in use (Settings' language).
    Q_PROPERTY(QString code READ code NOTIFY changed)
    Q_PROPERTY(QString live READ live NOTIFY changed)
    Q_PROPERTY(QString movies READ movies NOTIFY changed)
    Q_PROPERTY(QString series READ series NOTIFY changed)
    Q_PROPERTY(QString favorites READ favorites NOTIFY changed)
    Q_PROPERTY(QString settings READ settings NOTIFY changed)
    Q_PROPERTY(QString logout READ logout NOTIFY changed)
    Q_PROPERTY(QString account READ account NOTIFY changed)
    Q_PROPERTY(QString language READ language NOTIFY changed)

public:
    static Texts *instance();
    static Texts *create(QQmlEngine *, QJSEngine *);

    const QString &code() const;

    Q_INVOKABLE QString text(const QString &key) const;
    // text with its place markers filled with values in one pass. QML's arg() takes one value a
    // call, so in a chain a panel value that holds a marker ("Top %2 Hits") is filled by the next.
    Q_INVOKABLE QString fill(const QString &text, const QStringList &values) const;
    QString live() const { return text(QStringLiteral("live")); }
    QString movies() const { return text(QStringLiteral("movies")); }
    QString series() const { return text(QStringLiteral("series")); }
    QString favorites() const { return text(QStringLiteral("favorites")); }
    QString settings() const { return text(QStringLiteral("settings")); }
    QString logout() const { return text(QStringLiteral("logout")); }
    QString account() const { return text(QStringLiteral("account")); }
    QString language() const { return text(QStringLiteral("language")); }

signals:
    void changed();

private:
    explicit Texts(QObject *parent = nullptr);
};

} // namespace tavix
