#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class QQmlEngine;
class QTranslator;

namespace tavix {

// The interface language in force: the installed catalogue (src/translations, built into the
// program) and the QML engines that relabel when it changes. The source texts are the
// "en" language, so "en" and any code without a catalogue install none.
class Translation : public QObject
{
    Q_OBJECT

public:
    static Translation *instance();

    // Swaps the installed catalogue for code's, then relabels every followed engine and tells
    // changed(). Choosing the language in force again does nothing.
    void use(const QString &code);
    const QString &code() const { return m_code; }

    // engine's bindings to qsTr() are evaluated again on every change, for the engine's life.
    void follow(QQmlEngine *engine);

    // Where code's compiled catalogue is, whether or not it exists.
    static QString catalogue(const QString &code);

signals:
    // After the new catalogue is in place: texts made in C++ are made again from here on.
    void changed();

private:
    explicit Translation(QObject *parent = nullptr);

    QString m_code = QStringLiteral("en");
    QTranslator *m_translator = nullptr;
    QList<QPointer<QQmlEngine>> m_engines;
};

} // namespace tavix
