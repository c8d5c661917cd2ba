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
    <name>Backup</name>
    <message>
        <source>The file is damaged: some of what it holds is not as a backup keeps it. Nothing was restored.</source>
        <translation>Die Datei ist beschädigt: Ein Teil ihres Inhalts entspricht nicht einer Sicherung. Es wurde nichts wiederhergestellt.</translation>
    </message>
    <message>
        <source>The backup could not be written.</source>
        <translation>Die Sicherung konnte nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>The file is not a backup: it is not JSON.</source>
        <translation>Die Datei ist keine Sicherung: Sie ist kein JSON.</translation>
    </message>
    <message>
        <source>The file is not a backup of this program.</source>
        <translation>Die Datei ist keine Sicherung dieses Programms.</translation>
    </message>
    <message>
        <source>The backup was made by a newer version of the program. Nothing was restored.</source>
        <translation>Die Sicherung stammt von einer neueren Version des Programms. Es wurde nichts wiederhergestellt.</translation>
    </message>
    <message>
        <source>The file is too large for a backup (over 50 MB). Nothing was restored.</source>
        <translation>Die Datei ist zu groß für eine Sicherung (über 50 MB). Es wurde nichts wiederhergestellt.</translation>
    </message>
    <message>
        <source>The file could not be read. Nothing was restored.</source>
        <translation>Die Datei konnte nicht gelesen werden. Es wurde nichts wiederhergestellt.</translation>
    </message>
    <message numerus="yes">
        <source>%n favourite(s)</source>
        <translation>
            <numerusform>%n Favorit</numerusform>
            <numerusform>%n Favoriten</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n list layout(s)</source>
        <translation>
            <numerusform>%n Listenanordnung</numerusform>
            <numerusform>%n Listenanordnungen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n locked categories</source>
        <translation>
            <numerusform>%n gesperrte Kategorie</numerusform>
            <numerusform>%n gesperrte Kategorien</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n reminder(s)</source>
        <translation>
            <numerusform>%n Erinnerung</numerusform>
            <numerusform>%n Erinnerungen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n scheduled recording(s)</source>
        <translation>
            <numerusform>%n geplante Aufnahme</numerusform>
            <numerusform>%n geplante Aufnahmen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n place(s) in films and episodes</source>
        <translation>
            <numerusform>%n Stelle in Filmen und Folgen</numerusform>
            <numerusform>%n Stellen in Filmen und Folgen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n track choice(s)</source>
        <translation>
            <numerusform>%n Spurauswahl</numerusform>
            <numerusform>%n Spurauswahlen</numerusform>
        </translation>
    </message>
    <message>
        <source>settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Nothing new to restore</source>
        <translation>Nichts Neues wiederherzustellen</translation>
    </message>
    <message>
        <source>Restored %1</source>
        <extracomment>%1 is a list such as &quot;12 favourites, 3 reminders, settings&quot;</extracomment>
        <translation>Wiederhergestellt: %1</translation>
    </message>
</context>
<context>
    <name>CancelDownloadDialog</name>
    <message>
        <source>Cancel the download?</source>
        <translation>Download abbrechen?</translation>
    </message>
    <message>
        <source>“%1” stops downloading and what was downloaded of it is removed.</source>
        <translation>„%1“ wird nicht weiter heruntergeladen, und das bereits Heruntergeladene wird gelöscht.</translation>
    </message>
    <message>
        <source>Keep downloading</source>
        <translation>Weiter herunterladen</translation>
    </message>
    <message>
        <source>Cancel download</source>
        <translation>Download abbrechen</translation>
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
    <message>
        <source>Downloaded</source>
        <translation>Heruntergeladen</translation>
    </message>
    <message>
        <source>Download %1 again</source>
        <translation>%1 erneut herunterladen</translation>
    </message>
    <message>
        <source>Download %1</source>
        <translation>%1 herunterladen</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Herunterladen</translation>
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
    <message>
        <source>Unfinished downloads from last time: %1</source>
        <translation>Unvollständige Downloads vom letzten Mal: %1</translation>
    </message>
    <message>
        <source>Resume downloads</source>
        <translation>Downloads fortsetzen</translation>
    </message>
    <message>
        <source>Not now</source>
        <translation>Nicht jetzt</translation>
    </message>
    <message>
        <source>Edit categories</source>
        <translation>Kategorien bearbeiten</translation>
    </message>
    <message>
        <source>Show hidden</source>
        <translation>Ausgeblendete zeigen</translation>
    </message>
    <message>
        <source>Locked</source>
        <translation>Gesperrt</translation>
    </message>
    <message>
        <source>Hidden</source>
        <translation>Ausgeblendet</translation>
    </message>
</context>
<context>
    <name>CategoryRow</name>
    <message>
        <source>Locked</source>
        <translation>Gesperrt</translation>
    </message>
    <message>
        <source>Hidden</source>
        <translation>Ausgeblendet</translation>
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
    <message>
        <source>Hidden</source>
        <translation>Ausgeblendet</translation>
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
    <name>DownloadMenu</name>
    <message>
        <source>Download of %1</source>
        <translation>Download von %1</translation>
    </message>
    <message>
        <source>Download again</source>
        <translation>Erneut herunterladen</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Herunterladen</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Fortsetzen</translation>
    </message>
    <message>
        <source>Cancel download</source>
        <translation>Download abbrechen</translation>
    </message>
</context>
<context>
    <name>DownloadPanel</name>
    <message>
        <source>Download of %1</source>
        <translation>Download von %1</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Fortsetzen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Cancel download</source>
        <translation>Download abbrechen</translation>
    </message>
    <message>
        <source>%1 %</source>
        <translation>%1 %</translation>
    </message>
</context>
<context>
    <name>Downloads</name>
    <message>
        <source>Waiting: the account allows one stream at a time</source>
        <translation>Wartet: das Konto erlaubt nur einen Stream gleichzeitig</translation>
    </message>
    <message>
        <source>Paused while a stream plays: the account allows one stream at a time. The download goes on when playback stops.</source>
        <translation>Angehalten, solange ein Stream läuft: das Konto erlaubt nur einen Stream gleichzeitig. Der Download geht weiter, wenn die Wiedergabe endet.</translation>
    </message>
    <message>
        <source>Queued</source>
        <translation>In der Warteschlange</translation>
    </message>
    <message>
        <source>Paused</source>
        <translation>Angehalten</translation>
    </message>
    <message>
        <source>Downloaded</source>
        <translation>Heruntergeladen</translation>
    </message>
    <message>
        <source>Unfinished: resume to go on</source>
        <translation>Unvollständig: zum Weitermachen fortsetzen</translation>
    </message>
    <message>
        <source>%1 B</source>
        <translation>%1 B</translation>
    </message>
    <message>
        <source>%1 KB</source>
        <translation>%1 KB</translation>
    </message>
    <message>
        <source>%1 MB</source>
        <translation>%1 MB</translation>
    </message>
    <message>
        <source>%1 GB</source>
        <translation>%1 GB</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 von %2</translation>
    </message>
    <message>
        <source>Film %1</source>
        <translation>Film %1</translation>
    </message>
    <message>
        <source>Episode %1</source>
        <translation>Folge %1</translation>
    </message>
    <message>
        <source>Connection lost. Trying again in %1 s.</source>
        <translation>Verbindung unterbrochen. Neuer Versuch in %1 s.</translation>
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
        <source>The download could not be written to the disk (it may be full). It has stopped; what was downloaded is kept.</source>
        <translation>Der Download konnte nicht auf die Festplatte geschrieben werden (sie ist vielleicht voll). Er wurde angehalten; das Heruntergeladene bleibt erhalten.</translation>
    </message>
    <message>
        <source>The server stopped sending the download.</source>
        <translation>Der Server hat aufgehört, den Download zu senden.</translation>
    </message>
    <message>
        <source>The server answered the download with error %1.</source>
        <translation>Der Server hat den Download mit Fehler %1 beantwortet.</translation>
    </message>
    <message>
        <source>The server sent more of the download than it announced.</source>
        <translation>Der Server hat mehr gesendet, als er angekündigt hatte.</translation>
    </message>
    <message>
        <source>The server closed the connection before the download was complete.</source>
        <translation>Der Server hat die Verbindung geschlossen, bevor der Download vollständig war.</translation>
    </message>
    <message>
        <source>The finished download could not be given its name; it is kept as a .part file.</source>
        <translation>Der fertige Download konnte nicht umbenannt werden; er bleibt als .part-Datei erhalten.</translation>
    </message>
    <message>
        <source>Too many wrong PINs. Try again in %1 s.</source>
        <translation>Zu viele falsche PINs. Erneut versuchen in %1 s.</translation>
    </message>
    <message>
        <source>The two PINs differ.</source>
        <translation>Die beiden PINs stimmen nicht überein.</translation>
    </message>
    <message>
        <source>Wrong PIN.</source>
        <translation>Falsche PIN.</translation>
    </message>
    <message>
        <source>No PIN is set.</source>
        <translation>Es ist keine PIN festgelegt.</translation>
    </message>
    <message>
        <source>The PIN could not be saved.</source>
        <translation>Die PIN konnte nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>A PIN is already set.</source>
        <translation>Es ist bereits eine PIN festgelegt.</translation>
    </message>
    <message>
        <source>The PIN must be 4 to 8 digits.</source>
        <translation>Die PIN muss 4 bis 8 Ziffern haben.</translation>
    </message>
    <message>
        <source>The PIN could not be removed.</source>
        <translation>Die PIN konnte nicht entfernt werden.</translation>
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
    <name>GuideGrid</name>
    <message>
        <source>Programme guide</source>
        <translation>Programmführer</translation>
    </message>
    <message>
        <source>Updating guide…</source>
        <translation>Programmführer wird aktualisiert…</translation>
    </message>
    <message>
        <source>Previous day</source>
        <translation>Vorheriger Tag</translation>
    </message>
    <message>
        <source>Now</source>
        <translation>Jetzt</translation>
    </message>
    <message>
        <source>Next day</source>
        <translation>Nächster Tag</translation>
    </message>
    <message>
        <source>Loading guide…</source>
        <translation>Programmführer wird geladen…</translation>
    </message>
    <message>
        <source>The programme guide has not been loaded.</source>
        <translation>Der Programmführer wurde nicht geladen.</translation>
    </message>
    <message>
        <source>%1 MB received, %2 programmes read</source>
        <translation>%1 MB empfangen, %2 Sendungen gelesen</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Erneut versuchen</translation>
    </message>
    <message>
        <source>On air: Enter plays the channel</source>
        <translation>Läuft gerade: Eingabe spielt den Sender</translation>
    </message>
    <message>
        <source>Enter plays it from the archive</source>
        <translation>Eingabe spielt die Sendung aus dem Archiv</translation>
    </message>
    <message>
        <source>Enter sets a reminder</source>
        <translation>Eingabe setzt eine Erinnerung</translation>
    </message>
    <message>
        <source>Reminder set: Enter removes it</source>
        <translation>Erinnerung gesetzt: Eingabe entfernt sie</translation>
    </message>
    <message>
        <source>%1 · %2</source>
        <translation>%1 · %2</translation>
    </message>
</context>
<context>
    <name>LayoutButtons</name>
    <message>
        <source>Show</source>
        <translation>Einblenden</translation>
    </message>
    <message>
        <source>Hide</source>
        <translation>Ausblenden</translation>
    </message>
    <message>
        <source>Move up</source>
        <translation>Nach oben</translation>
    </message>
    <message>
        <source>Move down</source>
        <translation>Nach unten</translation>
    </message>
</context>
<context>
    <name>LayoutMenu</name>
    <message>
        <source>Show</source>
        <translation>Einblenden</translation>
    </message>
    <message>
        <source>Hide</source>
        <translation>Ausblenden</translation>
    </message>
    <message>
        <source>Move up</source>
        <translation>Nach oben</translation>
    </message>
    <message>
        <source>Move down</source>
        <translation>Nach unten</translation>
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
    <message>
        <source>Guide</source>
        <translation>Programmführer</translation>
    </message>
    <message>
        <source>Edit categories</source>
        <translation>Kategorien bearbeiten</translation>
    </message>
    <message>
        <source>Show hidden</source>
        <translation>Ausgeblendete zeigen</translation>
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
    <name>ParentalControlDialog</name>
    <message>
        <source>Parental control</source>
        <translation>Kindersicherung</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Set a PIN of 4 to 8 digits. Adult categories are locked as soon as it exists.</source>
        <translation>Legen Sie eine PIN mit 4 bis 8 Ziffern fest. Kategorien für Erwachsene sind gesperrt, sobald es sie gibt.</translation>
    </message>
    <message>
        <source>Unlocked until the program closes. Locked categories show nothing until the PIN is entered.</source>
        <translation>Entsperrt, bis das Programm geschlossen wird. Gesperrte Kategorien zeigen nichts, bis die PIN eingegeben ist.</translation>
    </message>
    <message>
        <source>Enter the PIN to change the locks, change the PIN or remove it.</source>
        <translation>Geben Sie die PIN ein, um die Sperren zu ändern, die PIN zu ändern oder sie zu entfernen.</translation>
    </message>
    <message>
        <source>Current PIN</source>
        <translation>Aktuelle PIN</translation>
    </message>
    <message>
        <source>New PIN</source>
        <translation>Neue PIN</translation>
    </message>
    <message>
        <source>PIN</source>
        <translation>PIN</translation>
    </message>
    <message>
        <source>Repeat PIN</source>
        <translation>PIN wiederholen</translation>
    </message>
    <message>
        <source>Set PIN</source>
        <translation>PIN festlegen</translation>
    </message>
    <message>
        <source>Unlock</source>
        <translation>Entsperren</translation>
    </message>
    <message>
        <source>Change PIN</source>
        <translation>PIN ändern</translation>
    </message>
    <message>
        <source>Remove PIN</source>
        <translation>PIN entfernen</translation>
    </message>
    <message>
        <source>Categories</source>
        <translation>Kategorien</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
</context>
<context>
    <name>PinDialog</name>
    <message>
        <source>Enter PIN</source>
        <translation>PIN eingeben</translation>
    </message>
    <message>
        <source>“%1” is locked. Enter the parental PIN to show it.</source>
        <translation>„%1“ ist gesperrt. Geben Sie die Jugendschutz-PIN ein, um es zu zeigen.</translation>
    </message>
    <message>
        <source>PIN</source>
        <translation>PIN</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Unlock</source>
        <translation>Entsperren</translation>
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
    <message>
        <source>Stop recording</source>
        <translation>Aufnahme beenden</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Aufnehmen</translation>
    </message>
    <message>
        <source>Recording %1</source>
        <translation>Aufnahme %1</translation>
    </message>
    <message>
        <source>Stop the recording?</source>
        <translation>Aufnahme beenden?</translation>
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
    <message>
        <source>Start over</source>
        <translation>Von vorn</translation>
    </message>
    <message>
        <source>Stop recording (%1)</source>
        <translation>Aufnahme beenden (%1)</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Aufnehmen</translation>
    </message>
    <message>
        <source>Cancel the recording of %1</source>
        <translation>Aufnahme von %1 absagen</translation>
    </message>
    <message>
        <source>Record %1</source>
        <translation>%1 aufnehmen</translation>
    </message>
    <message>
        <source>Cancel recording</source>
        <translation>Aufnahme absagen</translation>
    </message>
    <message>
        <source>Stop the recording?</source>
        <translation>Aufnahme beenden?</translation>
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
    <name>Recorder</name>
    <message>
        <source>The recordings folder cannot be written. Choose another one in Settings.</source>
        <translation>In den Aufnahmeordner kann nicht geschrieben werden. Wählen Sie in den Einstellungen einen anderen.</translation>
    </message>
    <message>
        <source>The disk is full: the recording stopped. What was recorded is kept.</source>
        <translation>Der Datenträger ist voll: Die Aufnahme wurde beendet. Das bisher Aufgenommene bleibt erhalten.</translation>
    </message>
    <message>
        <source>The recording could not be written and stopped. What was recorded is kept.</source>
        <translation>Die Aufnahme konnte nicht geschrieben werden und wurde beendet. Das bisher Aufgenommene bleibt erhalten.</translation>
    </message>
</context>
<context>
    <name>RecordingsScreen</name>
    <message>
        <source>Recordings</source>
        <translation>Aufnahmen</translation>
    </message>
    <message>
        <source>Play %1</source>
        <translation>%1 abspielen</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Abspielen</translation>
    </message>
    <message>
        <source>Show in folder</source>
        <translation>Im Ordner zeigen</translation>
    </message>
    <message>
        <source>Delete %1</source>
        <translation>%1 löschen</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>No recordings yet. Record a live channel with the Record button in the player.</source>
        <translation>Noch keine Aufnahmen. Nehmen Sie einen Live-Sender mit der Aufnahmetaste im Player auf.</translation>
    </message>
    <message>
        <source>Delete %1?</source>
        <translation>%1 löschen?</translation>
    </message>
</context>
<context>
    <name>SearchPopup</name>
    <message>
        <source>Search</source>
        <translation>Suche</translation>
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
    <message>
        <source>Programmes</source>
        <translation>Sendungen</translation>
    </message>
    <message>
        <source>Search channels, programmes, films and series</source>
        <translation>Sender, Sendungen, Filme und Serien durchsuchen</translation>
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
    <message>
        <source>Download %1 again</source>
        <translation>%1 erneut herunterladen</translation>
    </message>
    <message>
        <source>Download %1</source>
        <translation>%1 herunterladen</translation>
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
        <source>Time-shift buffer</source>
        <translation>Timeshift-Puffer</translation>
    </message>
    <message>
        <source>Disk space kept for pausing and rewinding live TV, in MB</source>
        <translation>Speicherplatz zum Anhalten und Zurückspulen von Live-TV, in MB</translation>
    </message>
    <message>
        <source>%1 MB</source>
        <translation>%1 MB</translation>
    </message>
    <message>
        <source>Guide time offset</source>
        <translation>Zeitverschiebung des Programmführers</translation>
    </message>
    <message>
        <source>Moves every guide time by whole hours, for a provider whose guide is off</source>
        <translation>Verschiebt jede Zeit im Programmführer um ganze Stunden, wenn die Zeiten des Anbieters nicht stimmen</translation>
    </message>
    <message>
        <source>+%1 h</source>
        <translation>+%1 Std.</translation>
    </message>
    <message>
        <source>%1 h</source>
        <translation>%1 Std.</translation>
    </message>
    <message>
        <source>Recordings folder</source>
        <translation>Aufnahmeordner</translation>
    </message>
    <message>
        <source>Change…</source>
        <translation>Ändern…</translation>
    </message>
    <message>
        <source>Change the recordings folder</source>
        <translation>Aufnahmeordner ändern</translation>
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
    <message>
        <source>Back up</source>
        <translation>Sichern</translation>
    </message>
    <message>
        <source>Save favourites, layouts, reminders, history and settings to a file</source>
        <translation>Favoriten, Anordnungen, Erinnerungen, Verlauf und Einstellungen in einer Datei sichern</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Wiederherstellen</translation>
    </message>
    <message>
        <source>Add what a backup file holds to this profile</source>
        <translation>Den Inhalt einer Sicherungsdatei zu diesem Profil hinzufügen</translation>
    </message>
    <message>
        <source>Backups (*.json)</source>
        <translation>Sicherungen (*.json)</translation>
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
        <source>Watch</source>
        <translation>Ansehen</translation>
    </message>
    <message>
        <source>Dismiss</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Recordings</source>
        <translation>Aufnahmen</translation>
    </message>
    <message>
        <source>Record %1 now?</source>
        <translation>%1 jetzt aufnehmen?</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Aufnehmen</translation>
    </message>
    <message>
        <source>Keep watching</source>
        <translation>Weiter ansehen</translation>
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
    <message>
        <source>Paused %1</source>
        <translation>Angehalten %1</translation>
    </message>
    <message>
        <source>Paused, %1</source>
        <translation>Angehalten, %1</translation>
    </message>
    <message>
        <source>Live</source>
        <translation>Live</translation>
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
    <name>tavix::ChannelZapper</name>
    <message>
        <source>Now: %1</source>
        <translation>Jetzt: %1</translation>
    </message>
    <message>
        <source>%1 next: %2</source>
        <translation>Ab %1: %2</translation>
    </message>
    <message>
        <source>HH:mm</source>
        <translation>HH:mm</translation>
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
    <name>tavix::GuideGridState</name>
    <message>
        <source>%1–%2</source>
        <translation>%1–%2</translation>
    </message>
    <message>
        <source>%1, %2, on air</source>
        <translation>%1, %2, läuft gerade</translation>
    </message>
    <message>
        <source>%1, %2, reminder set</source>
        <translation>%1, %2, Erinnerung gesetzt</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>No programme information</source>
        <translation>Keine Programminformationen</translation>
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
    <name>tavix::ParentalControlModel</name>
    <message>
        <source>Category</source>
        <translation>Kategorie</translation>
    </message>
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
    <name>tavix::ReminderOffer</name>
    <message>
        <source>%1 starts now on %2</source>
        <translation>%1 beginnt jetzt auf %2</translation>
    </message>
</context>
<context>
    <name>tavix::Reminders</name>
    <message>
        <source>Starts now on %1</source>
        <translation>Beginnt jetzt auf %1</translation>
    </message>
</context>
<context>
    <name>tavix::SearchResultModel</name>
    <message>
        <source>HH:mm</source>
        <translation>HH:mm</translation>
    </message>
    <message>
        <source>%1 — %2, %3–%4</source>
        <translation>%1 — %2, %3–%4</translation>
    </message>
    <message>
        <source>%1 — %2, %3 %4–%5</source>
        <translation>%1 — %2, %3 %4–%5</translation>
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
    <message>
        <source>Backup saved</source>
        <translation>Sicherung gespeichert</translation>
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
<context>
    <name>tavix::TimeText</name>
    <message>
        <source>HH:mm</source>
        <translation>HH:mm</translation>
    </message>
    <message numerus="yes">
        <source>%n hour(s)</source>
        <translation>
            <numerusform>%n Stunde</numerusform>
            <numerusform>%n Stunden</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n minute(s)</source>
        <translation>
            <numerusform>%n Minute</numerusform>
            <numerusform>%n Minuten</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n second(s)</source>
        <translation>
            <numerusform>%n Sekunde</numerusform>
            <numerusform>%n Sekunden</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 behind live</source>
        <extracomment>%1 is a span such as &quot;2 minutes 15 seconds&quot;</extracomment>
        <translation>%1 hinter dem Live-Bild</translation>
    </message>
</context>
</TS>
