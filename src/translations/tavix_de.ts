<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en">
<context>
    <name>BackButton</name>
    <message>
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
</context>
<context>
    <name>CatalogCard</name>
    <message>
        <source>Remove %1 from favorites</source>
        <translation>%1 aus den Favoriten entfernen</translation>
    </message>
    <message>
        <source>Add %1 to favorites</source>
        <translation>%1 zu den Favoriten hinzufügen</translation>
    </message>
    <message>
        <source>Remove favorite</source>
        <translation>Aus den Favoriten entfernen</translation>
    </message>
    <message>
        <source>Add favorite</source>
        <translation>Zu den Favoriten hinzufügen</translation>
    </message>
</context>
<context>
    <name>CatalogScreen</name>
    <message>
        <source>Pretraži…</source>
        <translation>Suchen…</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <source>Continue watching</source>
        <translation>Weiterschauen</translation>
    </message>
    <message>
        <source>Continue from %1, %2 % seen</source>
        <translation>Weiter ab %1, %2 % gesehen</translation>
    </message>
    <message>
        <source>Continue from %1</source>
        <translation>Weiter ab %1</translation>
    </message>
</context>
<context>
    <name>ChannelRow</name>
    <message>
        <source>Remove %1 from favorites</source>
        <translation>%1 aus den Favoriten entfernen</translation>
    </message>
    <message>
        <source>Add %1 to favorites</source>
        <translation>%1 zu den Favoriten hinzufügen</translation>
    </message>
    <message>
        <source>On air: %1</source>
        <translation>Läuft: %1</translation>
    </message>
    <message>
        <source>On air: %1. Next at %2: %3</source>
        <translation>Läuft: %1. Danach um %2: %3</translation>
    </message>
    <message>
        <source>Next at %1: %2</source>
        <translation>Danach um %1: %2</translation>
    </message>
</context>
<context>
    <name>DiagnosticsScreen</name>
    <message>
        <source>Diagnostics</source>
        <translation>Diagnose</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Copy diagnostics</source>
        <translation>Diagnose kopieren</translation>
    </message>
    <message>
        <source>Copied to the clipboard</source>
        <translation>In die Zwischenablage kopiert</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
</context>
<context>
    <name>Errors</name>
    <message>
        <source>The operation failed unexpectedly.</source>
        <translation>Der Vorgang ist unerwartet fehlgeschlagen.</translation>
    </message>
    <message>
        <source>The operation was cancelled.</source>
        <translation>Der Vorgang wurde abgebrochen.</translation>
    </message>
    <message>
        <source>The server&apos;s answer is too large to be read.</source>
        <translation>Die Antwort des Servers ist zu groß, um gelesen zu werden.</translation>
    </message>
    <message>
        <source>The server&apos;s answer is not valid UTF-8 text.</source>
        <translation>Die Antwort des Servers ist kein gültiger UTF-8-Text.</translation>
    </message>
    <message>
        <source>The server&apos;s answer is nested too deeply to be read.</source>
        <translation>Die Antwort des Servers ist zu tief verschachtelt, um gelesen zu werden.</translation>
    </message>
    <message>
        <source>The server&apos;s answer is empty.</source>
        <translation>Die Antwort des Servers ist leer.</translation>
    </message>
    <message>
        <source>The server&apos;s answer is not valid JSON.</source>
        <translation>Die Antwort des Servers ist kein gültiges JSON.</translation>
    </message>
    <message>
        <source>Not signed in.</source>
        <translation>Nicht angemeldet.</translation>
    </message>
    <message>
        <source>The image cache could not be emptied.</source>
        <translation>Der Bildzwischenspeicher konnte nicht geleert werden.</translation>
    </message>
    <message>
        <source>The preferences could not be read.</source>
        <translation>Die Einstellungen konnten nicht gelesen werden.</translation>
    </message>
    <message>
        <source>The stored preference &quot;%1&quot; is not %2.</source>
        <translation>Die gespeicherte Einstellung „%1“ ist nicht vom Typ %2.</translation>
    </message>
    <message>
        <source>a boolean</source>
        <translation>Wahrheitswert</translation>
    </message>
    <message>
        <source>a text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>a list of texts</source>
        <translation>Textliste</translation>
    </message>
    <message>
        <source>The preferences could not be saved: the configuration folder cannot be written.</source>
        <translation>Die Einstellungen konnten nicht gespeichert werden: In den Konfigurationsordner kann nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>The preferences could not be saved: writing to the disk failed.</source>
        <translation>Die Einstellungen konnten nicht gespeichert werden: Das Schreiben auf den Datenträger ist fehlgeschlagen.</translation>
    </message>
    <message>
        <source>the keyring is locked or refused access.</source>
        <translation>der Schlüsselbund ist gesperrt oder hat den Zugriff verweigert.</translation>
    </message>
    <message>
        <source>no system keyring is available.</source>
        <translation>kein Schlüsselbund des Systems verfügbar.</translation>
    </message>
    <message>
        <source>the keyring refused to delete the entry.</source>
        <translation>der Schlüsselbund hat das Löschen des Eintrags verweigert.</translation>
    </message>
    <message>
        <source>the keyring could not be reached or did not answer properly.</source>
        <translation>der Schlüsselbund war nicht erreichbar oder hat nicht richtig geantwortet.</translation>
    </message>
    <message>
        <source>The password could not be read from the system keyring</source>
        <translation>Das Passwort konnte nicht aus dem Schlüsselbund des Systems gelesen werden</translation>
    </message>
    <message>
        <source>The password could not be stored in the system keyring</source>
        <translation>Das Passwort konnte nicht im Schlüsselbund des Systems gespeichert werden</translation>
    </message>
    <message>
        <source>The password could not be removed from the system keyring</source>
        <translation>Das Passwort konnte nicht aus dem Schlüsselbund des Systems entfernt werden</translation>
    </message>
    <message>
        <source>1 second</source>
        <translation>1 Sekunde</translation>
    </message>
    <message>
        <source>%1 seconds</source>
        <translation>%1 Sekunden</translation>
    </message>
    <message>
        <source>The server refused the connection.</source>
        <translation>Der Server hat die Verbindung abgelehnt.</translation>
    </message>
    <message>
        <source>The server closed the connection before the answer was complete.</source>
        <translation>Der Server hat die Verbindung geschlossen, bevor die Antwort vollständig war.</translation>
    </message>
    <message>
        <source>The server could not be found.</source>
        <translation>Der Server wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>The connection to the server timed out.</source>
        <translation>Zeitüberschreitung bei der Verbindung zum Server.</translation>
    </message>
    <message>
        <source>The request was cancelled.</source>
        <translation>Die Anfrage wurde abgebrochen.</translation>
    </message>
    <message>
        <source>A secure connection to the server could not be established.</source>
        <translation>Es konnte keine sichere Verbindung zum Server hergestellt werden.</translation>
    </message>
    <message>
        <source>No network connection is available.</source>
        <translation>Es ist keine Netzwerkverbindung verfügbar.</translation>
    </message>
    <message>
        <source>The server redirected the request too many times.</source>
        <translation>Der Server hat die Anfrage zu oft umgeleitet.</translation>
    </message>
    <message>
        <source>The server redirected the request to an insecure address.</source>
        <translation>Der Server hat die Anfrage an eine unsichere Adresse umgeleitet.</translation>
    </message>
    <message>
        <source>The network proxy failed.</source>
        <translation>Der Netzwerk-Proxy ist fehlgeschlagen.</translation>
    </message>
    <message>
        <source>The server&apos;s answer could not be read.</source>
        <translation>Die Antwort des Servers konnte nicht gelesen werden.</translation>
    </message>
    <message>
        <source>The connection to the server failed (network error %1).</source>
        <translation>Die Verbindung zum Server ist fehlgeschlagen (Netzwerkfehler %1).</translation>
    </message>
    <message>
        <source>The server&apos;s answer is not valid US-ASCII text.</source>
        <translation>Die Antwort des Servers ist kein gültiger US-ASCII-Text.</translation>
    </message>
    <message>
        <source>The connection to the server was closed before the answer arrived.</source>
        <translation>Die Verbindung zum Server wurde geschlossen, bevor die Antwort eintraf.</translation>
    </message>
    <message>
        <source>The connection to the server has been closed.</source>
        <translation>Die Verbindung zum Server wurde geschlossen.</translation>
    </message>
    <message>
        <source>The server did not answer within %1.</source>
        <translation>Der Server hat nicht innerhalb von %1 geantwortet.</translation>
    </message>
    <message>
        <source>The server&apos;s answer is too large (over %1 MB).</source>
        <translation>Die Antwort des Servers ist zu groß (über %1 MB).</translation>
    </message>
    <message>
        <source>Server je vratio grešku %1.</source>
        <translation>Der Server hat den Fehler %1 gemeldet.</translation>
    </message>
    <message>
        <source>Odgovor servera nije ispravan.</source>
        <translation>Die Antwort des Servers ist ungültig.</translation>
    </message>
    <message>
        <source>Username ili password nisu ispravni.</source>
        <translation>Benutzername oder Passwort ist falsch.</translation>
    </message>
    <message>
        <source>Učitavanje nije uspjelo (%1).</source>
        <translation>Laden fehlgeschlagen (%1).</translation>
    </message>
    <message>
        <source>Loading failed (%1).</source>
        <translation>Laden fehlgeschlagen (%1).</translation>
    </message>
    <message>
        <source>The playback history could not be read.</source>
        <translation>Der Wiedergabeverlauf konnte nicht gelesen werden.</translation>
    </message>
    <message>
        <source>The playback history could not be saved.</source>
        <translation>Der Wiedergabeverlauf konnte nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>The playback history could not be cleared.</source>
        <translation>Der Wiedergabeverlauf konnte nicht gelöscht werden.</translation>
    </message>
    <message>
        <source>The playback history could not be opened.</source>
        <translation>Der Wiedergabeverlauf konnte nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>The kept programme guide is damaged.</source>
        <translation>Der gespeicherte Programmführer ist beschädigt.</translation>
    </message>
    <message>
        <source>The file is not a kept programme guide.</source>
        <translation>Die Datei ist kein gespeicherter Programmführer.</translation>
    </message>
    <message>
        <source>The kept programme guide is from another version of the program.</source>
        <translation>Der gespeicherte Programmführer stammt aus einer anderen Version des Programms.</translation>
    </message>
    <message>
        <source>The programme guide could not be kept on disk.</source>
        <translation>Der Programmführer konnte nicht auf dem Datenträger gespeichert werden.</translation>
    </message>
    <message>
        <source>There is no kept programme guide.</source>
        <translation>Es ist kein gespeicherter Programmführer vorhanden.</translation>
    </message>
    <message>
        <source>The answer is not a programme guide.</source>
        <translation>Die Antwort ist kein Programmführer.</translation>
    </message>
    <message>
        <source>The programme guide ended early (line %1).</source>
        <translation>Der Programmführer endete vorzeitig (Zeile %1).</translation>
    </message>
    <message>
        <source>The programme guide is damaged at line %1.</source>
        <translation>Der Programmführer ist in Zeile %1 beschädigt.</translation>
    </message>
    <message>
        <source>The programme guide&apos;s compressed data is damaged.</source>
        <translation>Die komprimierten Daten des Programmführers sind beschädigt.</translation>
    </message>
    <message>
        <source>The programme guide ended early.</source>
        <translation>Der Programmführer endete vorzeitig.</translation>
    </message>
    <message>
        <source>The programme guide is larger than %1 MB; only its first %1 MB were read.</source>
        <translation>Der Programmführer ist größer als %1 MB; nur die ersten %1 MB wurden gelesen.</translation>
    </message>
    <message>
        <source>The server sent nothing of the programme guide for %1.</source>
        <translation>Der Server hat %1 lang nichts vom Programmführer gesendet.</translation>
    </message>
    <message>
        <source>The programme guide did not arrive within %1.</source>
        <translation>Der Programmführer ist nicht innerhalb von %1 angekommen.</translation>
    </message>
    <message>
        <source>The server answered the programme guide request with error %1.</source>
        <translation>Der Server hat die Anfrage nach dem Programmführer mit Fehler %1 beantwortet.</translation>
    </message>
    <message>
        <source>The programme guide fetched earlier is still used.</source>
        <translation>Der zuvor geladene Programmführer wird weiter verwendet.</translation>
    </message>
    <message>
        <source>The kept programme guides could not be removed.</source>
        <translation>Die gespeicherten Programmführer konnten nicht entfernt werden.</translation>
    </message>
    <message>
        <source>Your subscription has expired.</source>
        <translation>Ihr Abonnement ist abgelaufen.</translation>
    </message>
    <message>
        <source>Your subscription expired on %1.</source>
        <translation>Ihr Abonnement ist am %1 abgelaufen.</translation>
    </message>
</context>
<context>
    <name>ListState</name>
    <message>
        <source>Loading</source>
        <translation>Wird geladen</translation>
    </message>
</context>
<context>
    <name>LiveTvScreen</name>
    <message>
        <source>Search countries / categories</source>
        <translation>Länder / Kategorien suchen</translation>
    </message>
    <message>
        <source>Categories</source>
        <translation>Kategorien</translation>
    </message>
    <message>
        <source>Search live channels</source>
        <translation>Live-Sender suchen</translation>
    </message>
    <message>
        <source>No favorite channels yet</source>
        <translation>Noch keine Lieblingssender</translation>
    </message>
    <message>
        <source>No channels found</source>
        <translation>Keine Sender gefunden</translation>
    </message>
    <message>
        <source>Channels</source>
        <translation>Sender</translation>
    </message>
</context>
<context>
    <name>LoginScreen</name>
    <message>
        <source>Dobrodošli</source>
        <translation>Willkommen</translation>
    </message>
    <message>
        <source>Prijavi se na TAVIX IPTV</source>
        <translation>Bei TAVIX IPTV anmelden</translation>
    </message>
    <message>
        <source>Username</source>
        <translation>Benutzername</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Passwort</translation>
    </message>
    <message>
        <source>Show password</source>
        <translation>Passwort anzeigen</translation>
    </message>
    <message>
        <source>Hide password</source>
        <translation>Passwort verbergen</translation>
    </message>
    <message>
        <source>Zapamti prijavu</source>
        <translation>Anmeldung merken</translation>
    </message>
    <message>
        <source>Prijava…</source>
        <translation>Anmeldung…</translation>
    </message>
    <message>
        <source>PRIJAVI SE</source>
        <translation>ANMELDEN</translation>
    </message>
    <message>
        <source>Server: TAVIX IPTV</source>
        <translation>Server: TAVIX IPTV</translation>
    </message>
</context>
<context>
    <name>Player</name>
    <message>
        <source>Playing video</source>
        <translation>Video wird wiedergegeben</translation>
    </message>
    <message>
        <source>Live TV</source>
        <translation>Live-TV</translation>
    </message>
    <message>
        <source>TAVIX</source>
        <translation>TAVIX</translation>
    </message>
    <message>
        <source>Episode</source>
        <translation>Folge</translation>
    </message>
    <message>
        <source>Provider subtitle</source>
        <translation>Untertitel des Anbieters</translation>
    </message>
</context>
<context>
    <name>PlayerScreen</name>
    <message>
        <source>Audio tracks</source>
        <translation>Tonspuren</translation>
    </message>
    <message>
        <source>Subtitles</source>
        <translation>Untertitel</translation>
    </message>
    <message>
        <source>UŽIVO</source>
        <translation>LIVE</translation>
    </message>
    <message>
        <source>Time %1</source>
        <translation>Uhrzeit %1</translation>
    </message>
    <message>
        <source>Resumed from %1</source>
        <translation>Fortgesetzt bei %1</translation>
    </message>
    <message>
        <source>Start over</source>
        <translation>Von vorn</translation>
    </message>
    <message>
        <source>HH:mm</source>
        <translation>HH:mm</translation>
    </message>
</context>
<context>
    <name>PreviewPanel</name>
    <message>
        <source>Select a channel for preview</source>
        <translation>Sender für die Vorschau auswählen</translation>
    </message>
    <message>
        <source>Double-click player for full screen</source>
        <translation>Doppelklick auf das Video für Vollbild</translation>
    </message>
    <message>
        <source>Full screen</source>
        <translation>Vollbild</translation>
    </message>
    <message>
        <source>Electronic Program Guide</source>
        <translation>Programmführer</translation>
    </message>
    <message>
        <source>Catch-up</source>
        <translation>Zeitversetzt</translation>
    </message>
    <message>
        <source>No EPG supplied by provider</source>
        <translation>Der Anbieter liefert keinen Programmführer</translation>
    </message>
    <message>
        <source>Play catch-up: %1</source>
        <translation>Zeitversetzt abspielen: %1</translation>
    </message>
    <message>
        <source>Play catch-up</source>
        <translation>Zeitversetzt abspielen</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Abspielen</translation>
    </message>
    <message>
        <source>On air</source>
        <translation>Läuft</translation>
    </message>
    <message>
        <source>Not yet available</source>
        <translation>Noch nicht verfügbar</translation>
    </message>
</context>
<context>
    <name>ReconnectOverlay</name>
    <message>
        <source>Reconnecting…</source>
        <translation>Verbindung wird wiederhergestellt…</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Erneut versuchen</translation>
    </message>
</context>
<context>
    <name>SearchPopup</name>
    <message>
        <source>Search</source>
        <translation>Suche</translation>
    </message>
    <message>
        <source>Search channels, films and series</source>
        <translation>Sender, Filme und Serien durchsuchen</translation>
    </message>
    <message>
        <source>Channels, films and series show here once they have loaded.</source>
        <translation>Sender, Filme und Serien erscheinen hier, sobald sie geladen sind.</translation>
    </message>
    <message>
        <source>Type a name to search every channel, film and series.</source>
        <translation>Geben Sie einen Namen ein, um alle Sender, Filme und Serien zu durchsuchen.</translation>
    </message>
    <message>
        <source>Nothing found.</source>
        <translation>Nichts gefunden.</translation>
    </message>
    <message>
        <source>Search results</source>
        <translation>Suchergebnisse</translation>
    </message>
    <message>
        <source>Results: %1</source>
        <translation>Ergebnisse: %1</translation>
    </message>
    <message>
        <source>%1, %2 of %3</source>
        <translation>%1, %2 von %3</translation>
    </message>
</context>
<context>
    <name>SeriesDetailsScreen</name>
    <message>
        <source>No episodes supplied by provider.</source>
        <translation>Der Anbieter liefert keine Folgen.</translation>
    </message>
    <message>
        <source>Expanded</source>
        <translation>Ausgeklappt</translation>
    </message>
    <message>
        <source>Collapsed</source>
        <translation>Eingeklappt</translation>
    </message>
    <message>
        <source>Watched</source>
        <translation>Gesehen</translation>
    </message>
    <message>
        <source>Partly watched, %1 %</source>
        <translation>Teilweise gesehen, %1 %</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>Autoplay preview</source>
        <translation>Vorschau automatisch abspielen</translation>
    </message>
    <message>
        <source>Start the small player when a channel is selected</source>
        <translation>Das Vorschaufenster starten, sobald ein Sender ausgewählt ist</translation>
    </message>
    <message>
        <source>Resume playback</source>
        <translation>Wiedergabe fortsetzen</translation>
    </message>
    <message>
        <source>Continue movies and episodes from the last position</source>
        <translation>Filme und Folgen an der zuletzt gesehenen Stelle fortsetzen</translation>
    </message>
    <message>
        <source>Hardware decoding</source>
        <translation>Hardware-Dekodierung</translation>
    </message>
    <message>
        <source>Use GPU acceleration when supported</source>
        <translation>GPU-Beschleunigung nutzen, wenn unterstützt</translation>
    </message>
    <message>
        <source>Provider subtitles</source>
        <translation>Untertitel des Anbieters</translation>
    </message>
    <message>
        <source>Automatically load subtitles supplied by TAVIX</source>
        <translation>Von TAVIX gelieferte Untertitel automatisch laden</translation>
    </message>
    <message>
        <source>Show clock in player</source>
        <translation>Uhr bei der Wiedergabe anzeigen</translation>
    </message>
    <message>
        <source>Display current time during playback</source>
        <translation>Die aktuelle Uhrzeit während der Wiedergabe einblenden</translation>
    </message>
</context>
<context>
    <name>SettingsScreen</name>
    <message>
        <source>Provider</source>
        <translation>Anbieter</translation>
    </message>
    <message>
        <source>TAVIX IPTV</source>
        <translation>TAVIX IPTV</translation>
    </message>
    <message>
        <source>Preferred subtitle language</source>
        <translation>Bevorzugte Untertitelsprache</translation>
    </message>
    <message>
        <source>Parental control</source>
        <translation>Kindersicherung</translation>
    </message>
    <message>
        <source>PIN protection for adult categories</source>
        <translation>PIN-Schutz für Erwachsenenkategorien</translation>
    </message>
    <message>
        <source>Clear local cache</source>
        <translation>Lokalen Zwischenspeicher leeren</translation>
    </message>
    <message>
        <source>EPG, images and playback history</source>
        <translation>Programmführer, Bilder und Wiedergabeverlauf</translation>
    </message>
    <message>
        <source>Diagnostics</source>
        <translation>Diagnose</translation>
    </message>
    <message>
        <source>Connection, codecs and app information</source>
        <translation>Verbindung, Codecs und App-Informationen</translation>
    </message>
    <message>
        <source>Clear local cache?</source>
        <translation>Lokalen Zwischenspeicher leeren?</translation>
    </message>
    <message>
        <source>This removes the remembered login, your favourites, the settings switches, the stored images and the playback history. The interface language is kept.</source>
        <translation>Dabei werden die gespeicherte Anmeldung, Ihre Favoriten, die Einstellungsschalter, die gespeicherten Bilder und der Wiedergabeverlauf entfernt. Die Sprache der Oberfläche bleibt erhalten.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Leeren</translation>
    </message>
    <message>
        <source>Language codes in order, such as &quot;bs, hr, sr, en&quot;; empty for the file&apos;s own choice</source>
        <translation>Sprachcodes in gewünschter Reihenfolge, etwa „bs, hr, sr, en“; leer für die Wahl der Datei</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Automatisch</translation>
    </message>
    <message>
        <source>Preferred audio language</source>
        <translation>Bevorzugte Audiosprache</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
</context>
<context>
    <name>ShellScreen</name>
    <message>
        <source>Search</source>
        <translation>Suche</translation>
    </message>
    <message>
        <source>Search (Ctrl+K)</source>
        <translation>Suche (Strg+K)</translation>
    </message>
    <message>
        <source>Dismiss</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>TavixApp</name>
    <message>
        <source>TAVIX IPTV Player</source>
        <translation>TAVIX IPTV Player</translation>
    </message>
</context>
<context>
    <name>Texts</name>
    <message>
        <source>Live TV</source>
        <translation>Live-TV</translation>
    </message>
    <message>
        <source>Movies</source>
        <translation>Filme</translation>
    </message>
    <message>
        <source>Series</source>
        <translation>Serien</translation>
    </message>
    <message>
        <source>Favorites</source>
        <translation>Favoriten</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Log out</source>
        <translation>Abmelden</translation>
    </message>
    <message>
        <source>TAVIX IPTV account</source>
        <translation>TAVIX IPTV-Konto</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Sprache</translation>
    </message>
</context>
<context>
    <name>VideoView</name>
    <message>
        <source>Video</source>
        <translation>Video</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Abspielen</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>Unmute</source>
        <translation>Ton einschalten</translation>
    </message>
    <message>
        <source>Mute</source>
        <translation>Stummschalten</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Lautstärke</translation>
    </message>
    <message>
        <source>Exit full screen</source>
        <translation>Vollbild beenden</translation>
    </message>
    <message>
        <source>Full screen</source>
        <translation>Vollbild</translation>
    </message>
</context>
<context>
    <name>tavix::CatalogItemModel</name>
    <message>
        <source>Bez naziva</source>
        <translation>Ohne Titel</translation>
    </message>
</context>
<context>
    <name>tavix::CategoryChipModel</name>
    <message>
        <source>Sve</source>
        <translation>Alle</translation>
    </message>
    <message>
        <source>Kategorija</source>
        <translation>Kategorie</translation>
    </message>
</context>
<context>
    <name>tavix::CategoryModel</name>
    <message>
        <source>All channels</source>
        <translation>Alle Sender</translation>
    </message>
    <message>
        <source>Favorites</source>
        <translation>Favoriten</translation>
    </message>
    <message>
        <source>Country</source>
        <translation>Land</translation>
    </message>
</context>
<context>
    <name>tavix::ChannelModel</name>
    <message>
        <source>HH:mm</source>
        <translation>HH:mm</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>Sender</translation>
    </message>
</context>
<context>
    <name>tavix::DiagnosticsScreenState</name>
    <message>
        <source>Unknown</source>
        <translation>Unbekannt</translation>
    </message>
    <message>
        <source>Panel</source>
        <translation>Panel</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Adresse</translation>
    </message>
    <message>
        <source>Time zone</source>
        <translation>Zeitzone</translation>
    </message>
    <message>
        <source>Same as this computer&apos;s</source>
        <translation>Wie die dieses Computers</translation>
    </message>
    <message numerus="yes">
        <source>%n second(s) ahead of this computer&apos;s</source>
        <translation>
            <numerusform>%n Sekunde vor der dieses Computers</numerusform>
            <numerusform>%n Sekunden vor der dieses Computers</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n second(s) behind this computer&apos;s</source>
        <translation>
            <numerusform>%n Sekunde hinter der dieses Computers</numerusform>
            <numerusform>%n Sekunden hinter der dieses Computers</numerusform>
        </translation>
    </message>
    <message>
        <source>Panel clock</source>
        <translation>Uhr des Panels</translation>
    </message>
    <message>
        <source>Last request&apos;s round trip</source>
        <translation>Dauer der letzten Anfrage</translation>
    </message>
    <message>
        <source>%1 ms</source>
        <translation>%1 ms</translation>
    </message>
    <message>
        <source>Connections</source>
        <translation>Verbindungen</translation>
    </message>
    <message>
        <source>%1 in use of %2 allowed</source>
        <translation>%1 genutzt von %2 erlaubten</translation>
    </message>
    <message>
        <source>Playing now</source>
        <translation>Aktuelle Wiedergabe</translation>
    </message>
    <message>
        <source>Stream</source>
        <translation>Stream</translation>
    </message>
    <message>
        <source>Nothing plays</source>
        <translation>Es wird nichts abgespielt</translation>
    </message>
    <message>
        <source>Container</source>
        <translation>Container</translation>
    </message>
    <message>
        <source>Video codec</source>
        <translation>Videocodec</translation>
    </message>
    <message>
        <source>Audio codec</source>
        <translation>Audiocodec</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>Auflösung</translation>
    </message>
    <message>
        <source>%1 kbit/s</source>
        <translation>%1 kbit/s</translation>
    </message>
    <message>
        <source>Video bitrate</source>
        <translation>Videobitrate</translation>
    </message>
    <message>
        <source>Audio bitrate</source>
        <translation>Audiobitrate</translation>
    </message>
    <message>
        <source>Hardware decoding</source>
        <translation>Hardware-Dekodierung</translation>
    </message>
    <message>
        <source>Not in use</source>
        <translation>Nicht aktiv</translation>
    </message>
    <message>
        <source>In use (%1)</source>
        <translation>Aktiv (%1)</translation>
    </message>
    <message>
        <source>Dropped frames</source>
        <translation>Verworfene Bilder</translation>
    </message>
    <message>
        <source>%1 by the output, %2 by the decoder</source>
        <translation>%1 bei der Ausgabe, %2 beim Decoder</translation>
    </message>
    <message>
        <source>Program</source>
        <translation>Programm</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>Qt</source>
        <translation>Qt</translation>
    </message>
    <message>
        <source>client API %1</source>
        <translation>Client-API %1</translation>
    </message>
    <message>
        <source>libmpv</source>
        <translation>libmpv</translation>
    </message>
</context>
<context>
    <name>tavix::LivePreview</name>
    <message>
        <source>Live preview</source>
        <translation>Live-Vorschau</translation>
    </message>
</context>
<context>
    <name>tavix::LoginScreenState</name>
    <message>
        <source>Unesi username i password.</source>
        <translation>Benutzername und Passwort eingeben.</translation>
    </message>
    <message>
        <source>Login accepted, but the password was not remembered. %1 Switch off &quot;Zapamti prijavu&quot; to continue.</source>
        <translation>Anmeldung angenommen, aber das Passwort wurde nicht gespeichert. %1 Schalten Sie „Anmeldung merken“ aus, um fortzufahren.</translation>
    </message>
</context>
<context>
    <name>tavix::MpvPlayer</name>
    <message>
        <source>Video cannot be played: the video library is missing or unusable.</source>
        <translation>Video kann nicht abgespielt werden: Die Videobibliothek fehlt oder ist unbrauchbar.</translation>
    </message>
    <message>
        <source>The stream could not be opened.</source>
        <translation>Der Stream konnte nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>Playback broke off with an error.</source>
        <translation>Die Wiedergabe wurde mit einem Fehler abgebrochen.</translation>
    </message>
    <message>
        <source>The stream is in a format that cannot be played.</source>
        <translation>Der Stream liegt in einem Format vor, das nicht abgespielt werden kann.</translation>
    </message>
    <message>
        <source>The stream holds nothing that can be played.</source>
        <translation>Der Stream enthält nichts, was abgespielt werden kann.</translation>
    </message>
    <message>
        <source>This channel cannot be reached at the moment.</source>
        <translation>Dieser Sender ist im Moment nicht erreichbar.</translation>
    </message>
    <message>
        <source>This video cannot be reached at the moment.</source>
        <translation>Dieses Video ist im Moment nicht erreichbar.</translation>
    </message>
</context>
<context>
    <name>tavix::PlayerScreenState</name>
    <message>
        <source>Auto audio</source>
        <translation>Ton automatisch</translation>
    </message>
    <message>
        <source>Audio %1</source>
        <translation>Ton %1</translation>
    </message>
    <message>
        <source>Subtitles off</source>
        <translation>Untertitel aus</translation>
    </message>
    <message>
        <source>Subtitle %1</source>
        <translation>Untertitel %1</translation>
    </message>
</context>
<context>
    <name>tavix::SeriesDetailsScreenState</name>
    <message>
        <source>Series</source>
        <translation>Serien</translation>
    </message>
</context>
<context>
    <name>tavix::SeriesRowModel</name>
    <message>
        <source>Episode %1</source>
        <translation>Folge %1</translation>
    </message>
    <message>
        <source>Season %1</source>
        <translation>Staffel %1</translation>
    </message>
</context>
<context>
    <name>tavix::Settings</name>
    <message>
        <source>Use language codes of two or three letters separated by commas, such as &quot;bs, hr, sr, en&quot;.</source>
        <translation>Verwenden Sie Sprachcodes aus zwei oder drei Buchstaben, durch Kommas getrennt, etwa „bs, hr, sr, en“.</translation>
    </message>
</context>
<context>
    <name>tavix::SettingsScreenState</name>
    <message>
        <source>Local cache cleared: login, favourites, switches, images and playback history removed</source>
        <translation>Lokaler Zwischenspeicher geleert: Anmeldung, Favoriten, Schalter, Bilder und Wiedergabeverlauf entfernt</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Unbekannt</translation>
    </message>
    <message>
        <source>Unlimited</source>
        <translation>Unbegrenzt</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Expires</source>
        <translation>Läuft ab</translation>
    </message>
    <message>
        <source>Connections allowed</source>
        <translation>Erlaubte Verbindungen</translation>
    </message>
    <message>
        <source>Connections in use</source>
        <translation>Genutzte Verbindungen</translation>
    </message>
    <message>
        <source>Trial</source>
        <translation>Testzugang</translation>
    </message>
    <message>
        <source>Created</source>
        <translation>Erstellt</translation>
    </message>
</context>
<context>
    <name>tavix::ShellScreenState</name>
    <message>
        <source>Your subscription ends today</source>
        <translation>Ihr Abonnement endet heute</translation>
    </message>
    <message numerus="yes">
        <source>Your subscription ends in %n day(s)</source>
        <translation>
            <numerusform>Ihr Abonnement endet in %n Tag</numerusform>
            <numerusform>Ihr Abonnement endet in %n Tagen</numerusform>
        </translation>
    </message>
</context>
</TS>
