<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="bs_BA" sourcelanguage="en">
<context>
    <name>BackButton</name>
    <message>
        <source>Back</source>
        <translation>Nazad</translation>
    </message>
</context>
<context>
    <name>Backup</name>
    <message>
        <source>The file is damaged: some of what it holds is not as a backup keeps it. Nothing was restored.</source>
        <translation>Datoteka je oštećena: dio sadržaja nije onakav kakav rezervna kopija čuva. Ništa nije vraćeno.</translation>
    </message>
    <message>
        <source>The backup could not be written.</source>
        <translation>Rezervnu kopiju nije moguće zapisati.</translation>
    </message>
    <message>
        <source>The file is not a backup: it is not JSON.</source>
        <translation>Datoteka nije rezervna kopija: nije JSON.</translation>
    </message>
    <message>
        <source>The file is not a backup of this program.</source>
        <translation>Datoteka nije rezervna kopija ovog programa.</translation>
    </message>
    <message>
        <source>The backup was made by a newer version of the program. Nothing was restored.</source>
        <translation>Rezervnu kopiju je napravila novija verzija programa. Ništa nije vraćeno.</translation>
    </message>
    <message>
        <source>The file is too large for a backup (over 50 MB). Nothing was restored.</source>
        <translation>Datoteka je prevelika za rezervnu kopiju (preko 50 MB). Ništa nije vraćeno.</translation>
    </message>
    <message>
        <source>The file could not be read. Nothing was restored.</source>
        <translation>Datoteku nije moguće pročitati. Ništa nije vraćeno.</translation>
    </message>
    <message numerus="yes">
        <source>%n favourite(s)</source>
        <translation>
            <numerusform>%n omiljeni</numerusform>
            <numerusform>%n omiljena</numerusform>
            <numerusform>%n omiljenih</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n list layout(s)</source>
        <translation>
            <numerusform>%n raspored liste</numerusform>
            <numerusform>%n rasporeda liste</numerusform>
            <numerusform>%n rasporeda liste</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n locked categories</source>
        <translation>
            <numerusform>%n zaključana kategorija</numerusform>
            <numerusform>%n zaključane kategorije</numerusform>
            <numerusform>%n zaključanih kategorija</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n reminder(s)</source>
        <translation>
            <numerusform>%n podsjetnik</numerusform>
            <numerusform>%n podsjetnika</numerusform>
            <numerusform>%n podsjetnika</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n scheduled recording(s)</source>
        <translation>
            <numerusform>%n zakazano snimanje</numerusform>
            <numerusform>%n zakazana snimanja</numerusform>
            <numerusform>%n zakazanih snimanja</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n place(s) in films and episodes</source>
        <translation>
            <numerusform>%n mjesto u filmovima i epizodama</numerusform>
            <numerusform>%n mjesta u filmovima i epizodama</numerusform>
            <numerusform>%n mjesta u filmovima i epizodama</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n track choice(s)</source>
        <translation>
            <numerusform>%n izbor zapisa</numerusform>
            <numerusform>%n izbora zapisa</numerusform>
            <numerusform>%n izbora zapisa</numerusform>
        </translation>
    </message>
    <message>
        <source>settings</source>
        <translation>postavke</translation>
    </message>
    <message>
        <source>Nothing new to restore</source>
        <translation>Nema ničeg novog za vraćanje</translation>
    </message>
    <message>
        <source>Restored %1</source>
        <extracomment>%1 is a list such as &quot;12 favourites, 3 reminders, settings&quot;</extracomment>
        <translation>Vraćeno: %1</translation>
    </message>
</context>
<context>
    <name>CancelDownloadDialog</name>
    <message>
        <source>Cancel the download?</source>
        <translation>Prekinuti preuzimanje?</translation>
    </message>
    <message>
        <source>“%1” stops downloading and what was downloaded of it is removed.</source>
        <translation>„%1“ se prestaje preuzimati i ono što je preuzeto se briše.</translation>
    </message>
    <message>
        <source>Keep downloading</source>
        <translation>Nastavi preuzimanje</translation>
    </message>
    <message>
        <source>Cancel download</source>
        <translation>Prekini preuzimanje</translation>
    </message>
</context>
<context>
    <name>CatalogCard</name>
    <message>
        <source>Remove %1 from favorites</source>
        <translation>Ukloni %1 iz favorita</translation>
    </message>
    <message>
        <source>Add %1 to favorites</source>
        <translation>Dodaj %1 u favorite</translation>
    </message>
    <message>
        <source>Remove favorite</source>
        <translation>Ukloni iz favorita</translation>
    </message>
    <message>
        <source>Add favorite</source>
        <translation>Dodaj u favorite</translation>
    </message>
    <message>
        <source>Downloaded</source>
        <translation>Preuzeto</translation>
    </message>
    <message>
        <source>Download %1 again</source>
        <translation>Ponovo preuzmi %1</translation>
    </message>
    <message>
        <source>Download %1</source>
        <translation>Preuzmi %1</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Preuzmi</translation>
    </message>
</context>
<context>
    <name>CatalogScreen</name>
    <message>
        <source>Pretraži…</source>
        <translation>Pretraži…</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Osvježi</translation>
    </message>
    <message>
        <source>Continue watching</source>
        <translation>Nastavi gledati</translation>
    </message>
    <message>
        <source>Continue from %1, %2 % seen</source>
        <translation>Nastavi od %1, pogledano %2 %</translation>
    </message>
    <message>
        <source>Continue from %1</source>
        <translation>Nastavi od %1</translation>
    </message>
    <message>
        <source>Unfinished downloads from last time: %1</source>
        <translation>Nedovršena preuzimanja od prošlog puta: %1</translation>
    </message>
    <message>
        <source>Resume downloads</source>
        <translation>Nastavi preuzimanja</translation>
    </message>
    <message>
        <source>Not now</source>
        <translation>Ne sada</translation>
    </message>
    <message>
        <source>Edit categories</source>
        <translation>Uredi kategorije</translation>
    </message>
    <message>
        <source>Show hidden</source>
        <translation>Prikaži skrivene</translation>
    </message>
    <message>
        <source>Locked</source>
        <translation>Zaključano</translation>
    </message>
    <message>
        <source>Hidden</source>
        <translation>Skriveno</translation>
    </message>
</context>
<context>
    <name>CategoryRow</name>
    <message>
        <source>Locked</source>
        <translation>Zaključano</translation>
    </message>
    <message>
        <source>Hidden</source>
        <translation>Skriveno</translation>
    </message>
</context>
<context>
    <name>ChannelRow</name>
    <message>
        <source>Remove %1 from favorites</source>
        <translation>Ukloni %1 iz favorita</translation>
    </message>
    <message>
        <source>Add %1 to favorites</source>
        <translation>Dodaj %1 u favorite</translation>
    </message>
    <message>
        <source>On air: %1</source>
        <translation>Sada: %1</translation>
    </message>
    <message>
        <source>On air: %1. Next at %2: %3</source>
        <translation>Sada: %1. Slijedi u %2: %3</translation>
    </message>
    <message>
        <source>Next at %1: %2</source>
        <translation>Slijedi u %1: %2</translation>
    </message>
    <message>
        <source>Hidden</source>
        <translation>Skriveno</translation>
    </message>
</context>
<context>
    <name>DiagnosticsScreen</name>
    <message>
        <source>Diagnostics</source>
        <translation>Dijagnostika</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopiraj</translation>
    </message>
    <message>
        <source>Copy diagnostics</source>
        <translation>Kopiraj dijagnostiku</translation>
    </message>
    <message>
        <source>Copied to the clipboard</source>
        <translation>Kopirano u međuspremnik</translation>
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
        <translation>Preuzimanje: %1</translation>
    </message>
    <message>
        <source>Download again</source>
        <translation>Preuzmi ponovo</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Preuzmi</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pauza</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Nastavi</translation>
    </message>
    <message>
        <source>Cancel download</source>
        <translation>Prekini preuzimanje</translation>
    </message>
</context>
<context>
    <name>DownloadPanel</name>
    <message>
        <source>Download of %1</source>
        <translation>Preuzimanje: %1</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pauza</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Nastavi</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Prekini</translation>
    </message>
    <message>
        <source>Cancel download</source>
        <translation>Prekini preuzimanje</translation>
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
        <translation>Čeka: račun dozvoljava samo jedan stream odjednom</translation>
    </message>
    <message>
        <source>Paused while a stream plays: the account allows one stream at a time. The download goes on when playback stops.</source>
        <translation>Pauzirano dok se stream reproducira: račun dozvoljava samo jedan stream odjednom. Preuzimanje se nastavlja kad reprodukcija prestane.</translation>
    </message>
    <message>
        <source>Queued</source>
        <translation>Na čekanju</translation>
    </message>
    <message>
        <source>Paused</source>
        <translation>Pauzirano</translation>
    </message>
    <message>
        <source>Downloaded</source>
        <translation>Preuzeto</translation>
    </message>
    <message>
        <source>Unfinished: resume to go on</source>
        <translation>Nedovršeno: nastavite da biste nastavili preuzimanje</translation>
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
        <translation>%1 od %2</translation>
    </message>
    <message>
        <source>Film %1</source>
        <translation>Film %1</translation>
    </message>
    <message>
        <source>Episode %1</source>
        <translation>Epizoda %1</translation>
    </message>
    <message>
        <source>Connection lost. Trying again in %1 s.</source>
        <translation>Veza je prekinuta. Novi pokušaj za %1 s.</translation>
    </message>
</context>
<context>
    <name>Errors</name>
    <message>
        <source>The operation failed unexpectedly.</source>
        <translation>Radnja nije uspjela zbog neočekivane greške.</translation>
    </message>
    <message>
        <source>The operation was cancelled.</source>
        <translation>Radnja je otkazana.</translation>
    </message>
    <message>
        <source>The server&apos;s answer is too large to be read.</source>
        <translation>Odgovor servera je prevelik da bi se mogao pročitati.</translation>
    </message>
    <message>
        <source>The server&apos;s answer is not valid UTF-8 text.</source>
        <translation>Odgovor servera nije ispravan UTF-8 tekst.</translation>
    </message>
    <message>
        <source>The server&apos;s answer is nested too deeply to be read.</source>
        <translation>Odgovor servera je previše duboko ugniježđen da bi se mogao pročitati.</translation>
    </message>
    <message>
        <source>The server&apos;s answer is empty.</source>
        <translation>Odgovor servera je prazan.</translation>
    </message>
    <message>
        <source>The server&apos;s answer is not valid JSON.</source>
        <translation>Odgovor servera nije ispravan JSON.</translation>
    </message>
    <message>
        <source>Not signed in.</source>
        <translation>Niste prijavljeni.</translation>
    </message>
    <message>
        <source>The image cache could not be emptied.</source>
        <translation>Keš slika nije moguće isprazniti.</translation>
    </message>
    <message>
        <source>The preferences could not be read.</source>
        <translation>Postavke nije moguće pročitati.</translation>
    </message>
    <message>
        <source>The stored preference &quot;%1&quot; is not %2.</source>
        <translation>Sačuvana postavka „%1“ nije %2.</translation>
    </message>
    <message>
        <source>a boolean</source>
        <translation>logička vrijednost</translation>
    </message>
    <message>
        <source>a text</source>
        <translation>tekst</translation>
    </message>
    <message>
        <source>a list of texts</source>
        <translation>lista tekstova</translation>
    </message>
    <message>
        <source>The preferences could not be saved: the configuration folder cannot be written.</source>
        <translation>Postavke nije moguće sačuvati: u folder s konfiguracijom nije moguće pisati.</translation>
    </message>
    <message>
        <source>The preferences could not be saved: writing to the disk failed.</source>
        <translation>Postavke nije moguće sačuvati: upis na disk nije uspio.</translation>
    </message>
    <message>
        <source>the keyring is locked or refused access.</source>
        <translation>privjesak za ključeve je zaključan ili je odbio pristup.</translation>
    </message>
    <message>
        <source>no system keyring is available.</source>
        <translation>sistemski privjesak za ključeve nije dostupan.</translation>
    </message>
    <message>
        <source>the keyring refused to delete the entry.</source>
        <translation>privjesak za ključeve je odbio izbrisati stavku.</translation>
    </message>
    <message>
        <source>the keyring could not be reached or did not answer properly.</source>
        <translation>privjesak za ključeve nije dostupan ili nije ispravno odgovorio.</translation>
    </message>
    <message>
        <source>The password could not be read from the system keyring</source>
        <translation>Lozinku nije moguće pročitati iz sistemskog privjeska za ključeve</translation>
    </message>
    <message>
        <source>The password could not be stored in the system keyring</source>
        <translation>Lozinku nije moguće sačuvati u sistemskom privjesku za ključeve</translation>
    </message>
    <message>
        <source>The password could not be removed from the system keyring</source>
        <translation>Lozinku nije moguće ukloniti iz sistemskog privjeska za ključeve</translation>
    </message>
    <message>
        <source>1 second</source>
        <translation>1 sekunde</translation>
    </message>
    <message>
        <source>%1 seconds</source>
        <translation>%1 sekundi</translation>
    </message>
    <message>
        <source>The server refused the connection.</source>
        <translation>Server je odbio vezu.</translation>
    </message>
    <message>
        <source>The server closed the connection before the answer was complete.</source>
        <translation>Server je zatvorio vezu prije nego što je odgovor bio potpun.</translation>
    </message>
    <message>
        <source>The server could not be found.</source>
        <translation>Server nije pronađen.</translation>
    </message>
    <message>
        <source>The connection to the server timed out.</source>
        <translation>Isteklo je vrijeme za vezu sa serverom.</translation>
    </message>
    <message>
        <source>The request was cancelled.</source>
        <translation>Zahtjev je otkazan.</translation>
    </message>
    <message>
        <source>A secure connection to the server could not be established.</source>
        <translation>Sigurnu vezu sa serverom nije moguće uspostaviti.</translation>
    </message>
    <message>
        <source>No network connection is available.</source>
        <translation>Mrežna veza nije dostupna.</translation>
    </message>
    <message>
        <source>The server redirected the request too many times.</source>
        <translation>Server je previše puta preusmjerio zahtjev.</translation>
    </message>
    <message>
        <source>The server redirected the request to an insecure address.</source>
        <translation>Server je preusmjerio zahtjev na nesigurnu adresu.</translation>
    </message>
    <message>
        <source>The network proxy failed.</source>
        <translation>Mrežni proxy server nije uspio.</translation>
    </message>
    <message>
        <source>The server&apos;s answer could not be read.</source>
        <translation>Odgovor servera nije moguće pročitati.</translation>
    </message>
    <message>
        <source>The connection to the server failed (network error %1).</source>
        <translation>Veza sa serverom nije uspjela (mrežna greška %1).</translation>
    </message>
    <message>
        <source>The server&apos;s answer is not valid US-ASCII text.</source>
        <translation>Odgovor servera nije ispravan US-ASCII tekst.</translation>
    </message>
    <message>
        <source>The connection to the server was closed before the answer arrived.</source>
        <translation>Veza sa serverom je zatvorena prije nego što je stigao odgovor.</translation>
    </message>
    <message>
        <source>The connection to the server has been closed.</source>
        <translation>Veza sa serverom je zatvorena.</translation>
    </message>
    <message>
        <source>The server did not answer within %1.</source>
        <translation>Server nije odgovorio u roku od %1.</translation>
    </message>
    <message>
        <source>The server&apos;s answer is too large (over %1 MB).</source>
        <translation>Odgovor servera je prevelik (preko %1 MB).</translation>
    </message>
    <message>
        <source>Server je vratio grešku %1.</source>
        <translation>Server je vratio grešku %1.</translation>
    </message>
    <message>
        <source>Odgovor servera nije ispravan.</source>
        <translation>Odgovor servera nije ispravan.</translation>
    </message>
    <message>
        <source>Username ili password nisu ispravni.</source>
        <translation>Username ili password nisu ispravni.</translation>
    </message>
    <message>
        <source>Učitavanje nije uspjelo (%1).</source>
        <translation>Učitavanje nije uspjelo (%1).</translation>
    </message>
    <message>
        <source>Loading failed (%1).</source>
        <translation>Učitavanje nije uspjelo (%1).</translation>
    </message>
    <message>
        <source>The playback history could not be read.</source>
        <translation>Historija gledanja se ne može pročitati.</translation>
    </message>
    <message>
        <source>The playback history could not be saved.</source>
        <translation>Historija gledanja se ne može sačuvati.</translation>
    </message>
    <message>
        <source>The playback history could not be cleared.</source>
        <translation>Historija gledanja se ne može obrisati.</translation>
    </message>
    <message>
        <source>The playback history could not be opened.</source>
        <translation>Historija gledanja se ne može otvoriti.</translation>
    </message>
    <message>
        <source>The kept programme guide is damaged.</source>
        <translation>Sačuvani programski vodič je oštećen.</translation>
    </message>
    <message>
        <source>The file is not a kept programme guide.</source>
        <translation>Datoteka nije sačuvani programski vodič.</translation>
    </message>
    <message>
        <source>The kept programme guide is from another version of the program.</source>
        <translation>Sačuvani programski vodič je iz druge verzije programa.</translation>
    </message>
    <message>
        <source>The programme guide could not be kept on disk.</source>
        <translation>Programski vodič nije bilo moguće sačuvati na disk.</translation>
    </message>
    <message>
        <source>There is no kept programme guide.</source>
        <translation>Nema sačuvanog programskog vodiča.</translation>
    </message>
    <message>
        <source>The answer is not a programme guide.</source>
        <translation>Odgovor nije programski vodič.</translation>
    </message>
    <message>
        <source>The programme guide ended early (line %1).</source>
        <translation>Programski vodič se prerano završio (red %1).</translation>
    </message>
    <message>
        <source>The programme guide is damaged at line %1.</source>
        <translation>Programski vodič je oštećen u redu %1.</translation>
    </message>
    <message>
        <source>The programme guide&apos;s compressed data is damaged.</source>
        <translation>Komprimirani podaci programskog vodiča su oštećeni.</translation>
    </message>
    <message>
        <source>The programme guide ended early.</source>
        <translation>Programski vodič se prerano završio.</translation>
    </message>
    <message>
        <source>The programme guide is larger than %1 MB; only its first %1 MB were read.</source>
        <translation>Programski vodič je veći od %1 MB; učitano je samo prvih %1 MB.</translation>
    </message>
    <message>
        <source>The server sent nothing of the programme guide for %1.</source>
        <translation>Server nije poslao ništa od programskog vodiča %1.</translation>
    </message>
    <message>
        <source>The programme guide did not arrive within %1.</source>
        <translation>Programski vodič nije stigao u roku od %1.</translation>
    </message>
    <message>
        <source>The server answered the programme guide request with error %1.</source>
        <translation>Server je na zahtjev za programski vodič odgovorio greškom %1.</translation>
    </message>
    <message>
        <source>The programme guide fetched earlier is still used.</source>
        <translation>I dalje se koristi ranije preuzeti programski vodič.</translation>
    </message>
    <message>
        <source>The kept programme guides could not be removed.</source>
        <translation>Sačuvane programske vodiče nije bilo moguće ukloniti.</translation>
    </message>
    <message>
        <source>The download could not be written to the disk (it may be full). It has stopped; what was downloaded is kept.</source>
        <translation>Preuzimanje se nije moglo zapisati na disk (možda je pun). Zaustavljeno je; ono što je preuzeto je sačuvano.</translation>
    </message>
    <message>
        <source>The server stopped sending the download.</source>
        <translation>Server je prestao slati preuzimanje.</translation>
    </message>
    <message>
        <source>The server answered the download with error %1.</source>
        <translation>Server je na preuzimanje odgovorio greškom %1.</translation>
    </message>
    <message>
        <source>The server sent more of the download than it announced.</source>
        <translation>Server je poslao više nego što je najavio.</translation>
    </message>
    <message>
        <source>The server closed the connection before the download was complete.</source>
        <translation>Server je zatvorio vezu prije nego što je preuzimanje završeno.</translation>
    </message>
    <message>
        <source>The finished download could not be given its name; it is kept as a .part file.</source>
        <translation>Završenom preuzimanju nije moglo biti dato ime; sačuvano je kao .part datoteka.</translation>
    </message>
    <message>
        <source>Too many wrong PINs. Try again in %1 s.</source>
        <translation>Previše pogrešnih PIN-ova. Pokušajte ponovo za %1 s.</translation>
    </message>
    <message>
        <source>The two PINs differ.</source>
        <translation>Dva PIN-a se razlikuju.</translation>
    </message>
    <message>
        <source>Wrong PIN.</source>
        <translation>Pogrešan PIN.</translation>
    </message>
    <message>
        <source>No PIN is set.</source>
        <translation>PIN nije postavljen.</translation>
    </message>
    <message>
        <source>The PIN could not be saved.</source>
        <translation>PIN nije moguće sačuvati.</translation>
    </message>
    <message>
        <source>A PIN is already set.</source>
        <translation>PIN je već postavljen.</translation>
    </message>
    <message>
        <source>The PIN must be 4 to 8 digits.</source>
        <translation>PIN mora imati od 4 do 8 cifara.</translation>
    </message>
    <message>
        <source>The PIN could not be removed.</source>
        <translation>PIN nije moguće ukloniti.</translation>
    </message>
    <message>
        <source>Your subscription has expired.</source>
        <translation>Vaša pretplata je istekla.</translation>
    </message>
    <message>
        <source>Your subscription expired on %1.</source>
        <translation>Vaša pretplata je istekla %1.</translation>
    </message>
</context>
<context>
    <name>GuideGrid</name>
    <message>
        <source>Programme guide</source>
        <translation>Programski vodič</translation>
    </message>
    <message>
        <source>Updating guide…</source>
        <translation>Vodič se osvježava…</translation>
    </message>
    <message>
        <source>Previous day</source>
        <translation>Prethodni dan</translation>
    </message>
    <message>
        <source>Now</source>
        <translation>Sada</translation>
    </message>
    <message>
        <source>Next day</source>
        <translation>Sljedeći dan</translation>
    </message>
    <message>
        <source>Loading guide…</source>
        <translation>Učitavanje vodiča…</translation>
    </message>
    <message>
        <source>The programme guide has not been loaded.</source>
        <translation>Programski vodič nije učitan.</translation>
    </message>
    <message>
        <source>%1 MB received, %2 programmes read</source>
        <translation>Primljeno %1 MB, pročitano emisija: %2</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Pokušaj ponovo</translation>
    </message>
    <message>
        <source>On air: Enter plays the channel</source>
        <translation>U eteru: Enter pušta kanal</translation>
    </message>
    <message>
        <source>Enter plays it from the archive</source>
        <translation>Enter pušta emisiju iz arhive</translation>
    </message>
    <message>
        <source>Enter sets a reminder</source>
        <translation>Enter postavlja podsjetnik</translation>
    </message>
    <message>
        <source>Reminder set: Enter removes it</source>
        <translation>Podsjetnik postavljen: Enter ga uklanja</translation>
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
        <translation>Prikaži</translation>
    </message>
    <message>
        <source>Hide</source>
        <translation>Sakrij</translation>
    </message>
    <message>
        <source>Move up</source>
        <translation>Pomjeri gore</translation>
    </message>
    <message>
        <source>Move down</source>
        <translation>Pomjeri dolje</translation>
    </message>
</context>
<context>
    <name>LayoutMenu</name>
    <message>
        <source>Show</source>
        <translation>Prikaži</translation>
    </message>
    <message>
        <source>Hide</source>
        <translation>Sakrij</translation>
    </message>
    <message>
        <source>Move up</source>
        <translation>Pomjeri gore</translation>
    </message>
    <message>
        <source>Move down</source>
        <translation>Pomjeri dolje</translation>
    </message>
</context>
<context>
    <name>ListState</name>
    <message>
        <source>Loading</source>
        <translation>Učitavanje</translation>
    </message>
</context>
<context>
    <name>LiveTvScreen</name>
    <message>
        <source>Search countries / categories</source>
        <translation>Pretraži države / kategorije</translation>
    </message>
    <message>
        <source>Categories</source>
        <translation>Kategorije</translation>
    </message>
    <message>
        <source>Search live channels</source>
        <translation>Pretraži kanale uživo</translation>
    </message>
    <message>
        <source>No favorite channels yet</source>
        <translation>Još nema omiljenih kanala</translation>
    </message>
    <message>
        <source>No channels found</source>
        <translation>Nema pronađenih kanala</translation>
    </message>
    <message>
        <source>Channels</source>
        <translation>Kanali</translation>
    </message>
    <message>
        <source>Guide</source>
        <translation>Vodič</translation>
    </message>
    <message>
        <source>Edit categories</source>
        <translation>Uredi kategorije</translation>
    </message>
    <message>
        <source>Show hidden</source>
        <translation>Prikaži skrivene</translation>
    </message>
</context>
<context>
    <name>LoginScreen</name>
    <message>
        <source>Dobrodošli</source>
        <translation>Dobrodošli</translation>
    </message>
    <message>
        <source>Prijavi se na TAVIX IPTV</source>
        <translation>Prijavi se na TAVIX IPTV</translation>
    </message>
    <message>
        <source>Username</source>
        <translation>Korisničko ime</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Lozinka</translation>
    </message>
    <message>
        <source>Show password</source>
        <translation>Prikaži lozinku</translation>
    </message>
    <message>
        <source>Hide password</source>
        <translation>Sakrij lozinku</translation>
    </message>
    <message>
        <source>Zapamti prijavu</source>
        <translation>Zapamti prijavu</translation>
    </message>
    <message>
        <source>Prijava…</source>
        <translation>Prijava…</translation>
    </message>
    <message>
        <source>PRIJAVI SE</source>
        <translation>PRIJAVI SE</translation>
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
        <translation>Roditeljska kontrola</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Zatvori</translation>
    </message>
    <message>
        <source>Set a PIN of 4 to 8 digits. Adult categories are locked as soon as it exists.</source>
        <translation>Postavite PIN od 4 do 8 cifara. Kategorije za odrasle zaključavaju se čim PIN postoji.</translation>
    </message>
    <message>
        <source>Unlocked until the program closes. Locked categories show nothing until the PIN is entered.</source>
        <translation>Otključano dok se program ne zatvori. Zaključane kategorije ne prikazuju ništa dok se ne unese PIN.</translation>
    </message>
    <message>
        <source>Enter the PIN to change the locks, change the PIN or remove it.</source>
        <translation>Unesite PIN da biste promijenili zaključavanja, promijenili PIN ili ga uklonili.</translation>
    </message>
    <message>
        <source>Current PIN</source>
        <translation>Trenutni PIN</translation>
    </message>
    <message>
        <source>New PIN</source>
        <translation>Novi PIN</translation>
    </message>
    <message>
        <source>PIN</source>
        <translation>PIN</translation>
    </message>
    <message>
        <source>Repeat PIN</source>
        <translation>Ponovite PIN</translation>
    </message>
    <message>
        <source>Set PIN</source>
        <translation>Postavi PIN</translation>
    </message>
    <message>
        <source>Unlock</source>
        <translation>Otključaj</translation>
    </message>
    <message>
        <source>Change PIN</source>
        <translation>Promijeni PIN</translation>
    </message>
    <message>
        <source>Remove PIN</source>
        <translation>Ukloni PIN</translation>
    </message>
    <message>
        <source>Categories</source>
        <translation>Kategorije</translation>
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
        <translation>Unesite PIN</translation>
    </message>
    <message>
        <source>“%1” is locked. Enter the parental PIN to show it.</source>
        <translation>„%1” je zaključano. Unesite roditeljski PIN da biste ga prikazali.</translation>
    </message>
    <message>
        <source>PIN</source>
        <translation>PIN</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Otkaži</translation>
    </message>
    <message>
        <source>Unlock</source>
        <translation>Otključaj</translation>
    </message>
</context>
<context>
    <name>Player</name>
    <message>
        <source>Playing video</source>
        <translation>Reprodukcija videa</translation>
    </message>
    <message>
        <source>Live TV</source>
        <translation>TV uživo</translation>
    </message>
    <message>
        <source>TAVIX</source>
        <translation>TAVIX</translation>
    </message>
    <message>
        <source>Episode</source>
        <translation>Epizoda</translation>
    </message>
    <message>
        <source>Provider subtitle</source>
        <translation>Titl dobavljača</translation>
    </message>
</context>
<context>
    <name>PlayerScreen</name>
    <message>
        <source>Audio tracks</source>
        <translation>Audio zapisi</translation>
    </message>
    <message>
        <source>Subtitles</source>
        <translation>Titlovi</translation>
    </message>
    <message>
        <source>UŽIVO</source>
        <translation>UŽIVO</translation>
    </message>
    <message>
        <source>Time %1</source>
        <translation>Vrijeme %1</translation>
    </message>
    <message>
        <source>Resumed from %1</source>
        <translation>Nastavljeno od %1</translation>
    </message>
    <message>
        <source>Start over</source>
        <translation>Od početka</translation>
    </message>
    <message>
        <source>HH:mm</source>
        <translation>HH:mm</translation>
    </message>
    <message>
        <source>Stop recording</source>
        <translation>Zaustavi snimanje</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Snimi</translation>
    </message>
    <message>
        <source>Recording %1</source>
        <translation>Snimanje %1</translation>
    </message>
    <message>
        <source>Stop the recording?</source>
        <translation>Zaustaviti snimanje?</translation>
    </message>
</context>
<context>
    <name>PreviewPanel</name>
    <message>
        <source>Select a channel for preview</source>
        <translation>Odaberite kanal za pregled</translation>
    </message>
    <message>
        <source>Double-click player for full screen</source>
        <translation>Dvaput kliknite na video za prikaz preko cijelog ekrana</translation>
    </message>
    <message>
        <source>Full screen</source>
        <translation>Cijeli ekran</translation>
    </message>
    <message>
        <source>Electronic Program Guide</source>
        <translation>Programski vodič</translation>
    </message>
    <message>
        <source>Catch-up</source>
        <translation>Naknadno gledanje</translation>
    </message>
    <message>
        <source>No EPG supplied by provider</source>
        <translation>Dobavljač ne pruža programski vodič</translation>
    </message>
    <message>
        <source>Play catch-up: %1</source>
        <translation>Pogledaj naknadno: %1</translation>
    </message>
    <message>
        <source>Play catch-up</source>
        <translation>Pogledaj naknadno</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Pusti</translation>
    </message>
    <message>
        <source>On air</source>
        <translation>Sada</translation>
    </message>
    <message>
        <source>Not yet available</source>
        <translation>Još nije dostupno</translation>
    </message>
    <message>
        <source>Start over</source>
        <translation>Ispočetka</translation>
    </message>
    <message>
        <source>Stop recording (%1)</source>
        <translation>Zaustavi snimanje (%1)</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Snimi</translation>
    </message>
    <message>
        <source>Cancel the recording of %1</source>
        <translation>Otkaži snimanje: %1</translation>
    </message>
    <message>
        <source>Record %1</source>
        <translation>Snimi %1</translation>
    </message>
    <message>
        <source>Cancel recording</source>
        <translation>Otkaži snimanje</translation>
    </message>
    <message>
        <source>Stop the recording?</source>
        <translation>Zaustaviti snimanje?</translation>
    </message>
</context>
<context>
    <name>ReconnectOverlay</name>
    <message>
        <source>Reconnecting…</source>
        <translation>Ponovno povezivanje…</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Pokušaj ponovo</translation>
    </message>
</context>
<context>
    <name>Recorder</name>
    <message>
        <source>The recordings folder cannot be written. Choose another one in Settings.</source>
        <translation>U folder za snimke nije moguće pisati. Odaberite drugi u Postavkama.</translation>
    </message>
    <message>
        <source>The disk is full: the recording stopped. What was recorded is kept.</source>
        <translation>Disk je pun: snimanje je zaustavljeno. Ono što je snimljeno je sačuvano.</translation>
    </message>
    <message>
        <source>The recording could not be written and stopped. What was recorded is kept.</source>
        <translation>Snimak nije moguće zapisati i snimanje je zaustavljeno. Ono što je snimljeno je sačuvano.</translation>
    </message>
</context>
<context>
    <name>RecordingsScreen</name>
    <message>
        <source>Recordings</source>
        <translation>Snimci</translation>
    </message>
    <message>
        <source>Play %1</source>
        <translation>Pusti %1</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Pusti</translation>
    </message>
    <message>
        <source>Show in folder</source>
        <translation>Prikaži u folderu</translation>
    </message>
    <message>
        <source>Delete %1</source>
        <translation>Obriši %1</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Obriši</translation>
    </message>
    <message>
        <source>No recordings yet. Record a live channel with the Record button in the player.</source>
        <translation>Još nema snimaka. Snimite kanal uživo dugmetom Snimi u plejeru.</translation>
    </message>
    <message>
        <source>Delete %1?</source>
        <translation>Obrisati %1?</translation>
    </message>
</context>
<context>
    <name>SearchPopup</name>
    <message>
        <source>Search</source>
        <translation>Pretraga</translation>
    </message>
    <message>
        <source>Channels, films and series show here once they have loaded.</source>
        <translation>Kanali, filmovi i serije pojavit će se ovdje kada se učitaju.</translation>
    </message>
    <message>
        <source>Type a name to search every channel, film and series.</source>
        <translation>Upišite naziv za pretragu svih kanala, filmova i serija.</translation>
    </message>
    <message>
        <source>Nothing found.</source>
        <translation>Ništa nije pronađeno.</translation>
    </message>
    <message>
        <source>Search results</source>
        <translation>Rezultati pretrage</translation>
    </message>
    <message>
        <source>Results: %1</source>
        <translation>Rezultati: %1</translation>
    </message>
    <message>
        <source>%1, %2 of %3</source>
        <translation>%1, %2 od %3</translation>
    </message>
    <message>
        <source>Programmes</source>
        <translation>Emisije</translation>
    </message>
    <message>
        <source>Search channels, programmes, films and series</source>
        <translation>Pretražite kanale, emisije, filmove i serije</translation>
    </message>
</context>
<context>
    <name>SeriesDetailsScreen</name>
    <message>
        <source>No episodes supplied by provider.</source>
        <translation>Dobavljač nije dostavio epizode.</translation>
    </message>
    <message>
        <source>Expanded</source>
        <translation>Prošireno</translation>
    </message>
    <message>
        <source>Collapsed</source>
        <translation>Skupljeno</translation>
    </message>
    <message>
        <source>Watched</source>
        <translation>Pogledano</translation>
    </message>
    <message>
        <source>Partly watched, %1 %</source>
        <translation>Djelimično pogledano, %1 %</translation>
    </message>
    <message>
        <source>Download %1 again</source>
        <translation>Ponovo preuzmi %1</translation>
    </message>
    <message>
        <source>Download %1</source>
        <translation>Preuzmi %1</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>Autoplay preview</source>
        <translation>Automatski pregled</translation>
    </message>
    <message>
        <source>Start the small player when a channel is selected</source>
        <translation>Pokreni mali plejer kad se odabere kanal</translation>
    </message>
    <message>
        <source>Resume playback</source>
        <translation>Nastavi reprodukciju</translation>
    </message>
    <message>
        <source>Continue movies and episodes from the last position</source>
        <translation>Nastavi filmove i epizode od mjesta gdje ste stali</translation>
    </message>
    <message>
        <source>Hardware decoding</source>
        <translation>Hardversko dekodiranje</translation>
    </message>
    <message>
        <source>Use GPU acceleration when supported</source>
        <translation>Koristi ubrzanje grafičkog procesora kad je podržano</translation>
    </message>
    <message>
        <source>Provider subtitles</source>
        <translation>Titlovi dobavljača</translation>
    </message>
    <message>
        <source>Automatically load subtitles supplied by TAVIX</source>
        <translation>Automatski učitaj titlove koje dostavlja TAVIX</translation>
    </message>
    <message>
        <source>Show clock in player</source>
        <translation>Prikaži sat u plejeru</translation>
    </message>
    <message>
        <source>Display current time during playback</source>
        <translation>Prikaži trenutno vrijeme tokom reprodukcije</translation>
    </message>
</context>
<context>
    <name>SettingsScreen</name>
    <message>
        <source>Provider</source>
        <translation>Dobavljač</translation>
    </message>
    <message>
        <source>TAVIX IPTV</source>
        <translation>TAVIX IPTV</translation>
    </message>
    <message>
        <source>Preferred subtitle language</source>
        <translation>Željeni jezik titlova</translation>
    </message>
    <message>
        <source>Parental control</source>
        <translation>Roditeljska kontrola</translation>
    </message>
    <message>
        <source>PIN protection for adult categories</source>
        <translation>PIN zaštita za kategorije za odrasle</translation>
    </message>
    <message>
        <source>Clear local cache</source>
        <translation>Očisti lokalni keš</translation>
    </message>
    <message>
        <source>EPG, images and playback history</source>
        <translation>Programski vodič, slike i historija gledanja</translation>
    </message>
    <message>
        <source>Diagnostics</source>
        <translation>Dijagnostika</translation>
    </message>
    <message>
        <source>Connection, codecs and app information</source>
        <translation>Veza, kodeci i podaci o aplikaciji</translation>
    </message>
    <message>
        <source>Clear local cache?</source>
        <translation>Očistiti lokalni keš?</translation>
    </message>
    <message>
        <source>This removes the remembered login, your favourites, the settings switches, the stored images and the playback history. The interface language is kept.</source>
        <translation>Ovim se uklanjaju zapamćena prijava, vaši favoriti, prekidači postavki, spremljene slike i historija gledanja. Jezik sučelja ostaje.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Otkaži</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Očisti</translation>
    </message>
    <message>
        <source>Time-shift buffer</source>
        <translation>Spremnik za premotavanje</translation>
    </message>
    <message>
        <source>Disk space kept for pausing and rewinding live TV, in MB</source>
        <translation>Prostor na disku za pauziranje i premotavanje TV-a uživo, u MB</translation>
    </message>
    <message>
        <source>%1 MB</source>
        <translation>%1 MB</translation>
    </message>
    <message>
        <source>Guide time offset</source>
        <translation>Pomak vremena vodiča</translation>
    </message>
    <message>
        <source>Moves every guide time by whole hours, for a provider whose guide is off</source>
        <translation>Pomjera svako vrijeme u vodiču za cijele sate, kada vrijeme kod pružaoca nije tačno</translation>
    </message>
    <message>
        <source>+%1 h</source>
        <translation>+%1 h</translation>
    </message>
    <message>
        <source>%1 h</source>
        <translation>%1 h</translation>
    </message>
    <message>
        <source>Recordings folder</source>
        <translation>Folder za snimke</translation>
    </message>
    <message>
        <source>Change…</source>
        <translation>Promijeni…</translation>
    </message>
    <message>
        <source>Change the recordings folder</source>
        <translation>Promijeni folder za snimke</translation>
    </message>
    <message>
        <source>Language codes in order, such as &quot;bs, hr, sr, en&quot;; empty for the file&apos;s own choice</source>
        <translation>Kodovi jezika redom, npr. „bs, hr, sr, en“; prazno za izbor same datoteke</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Automatski</translation>
    </message>
    <message>
        <source>Preferred audio language</source>
        <translation>Željeni jezik zvuka</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Back up</source>
        <translation>Napravi rezervnu kopiju</translation>
    </message>
    <message>
        <source>Save favourites, layouts, reminders, history and settings to a file</source>
        <translation>Spremi omiljene, rasporede, podsjetnike, historiju i postavke u datoteku</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Vrati</translation>
    </message>
    <message>
        <source>Add what a backup file holds to this profile</source>
        <translation>Dodaj sadržaj datoteke rezervne kopije ovom profilu</translation>
    </message>
    <message>
        <source>Backups (*.json)</source>
        <translation>Rezervne kopije (*.json)</translation>
    </message>
</context>
<context>
    <name>ShellScreen</name>
    <message>
        <source>Search</source>
        <translation>Pretraga</translation>
    </message>
    <message>
        <source>Search (Ctrl+K)</source>
        <translation>Pretraga (Ctrl+K)</translation>
    </message>
    <message>
        <source>Watch</source>
        <translation>Gledaj</translation>
    </message>
    <message>
        <source>Dismiss</source>
        <translation>Odbaci</translation>
    </message>
    <message>
        <source>Recordings</source>
        <translation>Snimci</translation>
    </message>
    <message>
        <source>Record %1 now?</source>
        <translation>Snimiti %1 sada?</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Snimi</translation>
    </message>
    <message>
        <source>Keep watching</source>
        <translation>Nastavi gledati</translation>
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
        <translation>TV uživo</translation>
    </message>
    <message>
        <source>Movies</source>
        <translation>Filmovi</translation>
    </message>
    <message>
        <source>Series</source>
        <translation>Serije</translation>
    </message>
    <message>
        <source>Favorites</source>
        <translation>Favoriti</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Postavke</translation>
    </message>
    <message>
        <source>Log out</source>
        <translation>Odjava</translation>
    </message>
    <message>
        <source>TAVIX IPTV account</source>
        <translation>TAVIX IPTV račun</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Jezik</translation>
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
        <translation>Pauza</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Pokreni</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Pozicija</translation>
    </message>
    <message>
        <source>Unmute</source>
        <translation>Uključi zvuk</translation>
    </message>
    <message>
        <source>Mute</source>
        <translation>Isključi zvuk</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Jačina zvuka</translation>
    </message>
    <message>
        <source>Exit full screen</source>
        <translation>Izađi iz prikaza preko cijelog ekrana</translation>
    </message>
    <message>
        <source>Full screen</source>
        <translation>Cijeli ekran</translation>
    </message>
    <message>
        <source>Paused %1</source>
        <translation>Pauzirano %1</translation>
    </message>
    <message>
        <source>Paused, %1</source>
        <translation>Pauzirano, %1</translation>
    </message>
    <message>
        <source>Live</source>
        <translation>Uživo</translation>
    </message>
</context>
<context>
    <name>tavix::CatalogItemModel</name>
    <message>
        <source>Bez naziva</source>
        <translation>Bez naziva</translation>
    </message>
</context>
<context>
    <name>tavix::CategoryChipModel</name>
    <message>
        <source>Sve</source>
        <translation>Sve</translation>
    </message>
    <message>
        <source>Kategorija</source>
        <translation>Kategorija</translation>
    </message>
</context>
<context>
    <name>tavix::CategoryModel</name>
    <message>
        <source>All channels</source>
        <translation>Svi kanali</translation>
    </message>
    <message>
        <source>Favorites</source>
        <translation>Favoriti</translation>
    </message>
    <message>
        <source>Country</source>
        <translation>Država</translation>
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
        <translation>Kanal</translation>
    </message>
</context>
<context>
    <name>tavix::ChannelZapper</name>
    <message>
        <source>Now: %1</source>
        <translation>Sada: %1</translation>
    </message>
    <message>
        <source>%1 next: %2</source>
        <translation>U %1: %2</translation>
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
        <translation>Nepoznato</translation>
    </message>
    <message>
        <source>Panel</source>
        <translation>Panel</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Adresa</translation>
    </message>
    <message>
        <source>Time zone</source>
        <translation>Vremenska zona</translation>
    </message>
    <message>
        <source>Same as this computer&apos;s</source>
        <translation>Ista kao na ovom računaru</translation>
    </message>
    <message numerus="yes">
        <source>%n second(s) ahead of this computer&apos;s</source>
        <translation>
            <numerusform>%n sekundu ispred ovog računara</numerusform>
            <numerusform>%n sekunde ispred ovog računara</numerusform>
            <numerusform>%n sekundi ispred ovog računara</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n second(s) behind this computer&apos;s</source>
        <translation>
            <numerusform>%n sekundu iza ovog računara</numerusform>
            <numerusform>%n sekunde iza ovog računara</numerusform>
            <numerusform>%n sekundi iza ovog računara</numerusform>
        </translation>
    </message>
    <message>
        <source>Panel clock</source>
        <translation>Sat panela</translation>
    </message>
    <message>
        <source>Last request&apos;s round trip</source>
        <translation>Trajanje posljednjeg zahtjeva</translation>
    </message>
    <message>
        <source>%1 ms</source>
        <translation>%1 ms</translation>
    </message>
    <message>
        <source>Connections</source>
        <translation>Veze</translation>
    </message>
    <message>
        <source>%1 in use of %2 allowed</source>
        <translation>%1 u upotrebi od %2 dozvoljenih</translation>
    </message>
    <message>
        <source>Playing now</source>
        <translation>Trenutno se reprodukuje</translation>
    </message>
    <message>
        <source>Stream</source>
        <translation>Stream</translation>
    </message>
    <message>
        <source>Nothing plays</source>
        <translation>Ništa se ne reprodukuje</translation>
    </message>
    <message>
        <source>Container</source>
        <translation>Kontejner</translation>
    </message>
    <message>
        <source>Video codec</source>
        <translation>Video kodek</translation>
    </message>
    <message>
        <source>Audio codec</source>
        <translation>Audio kodek</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>Rezolucija</translation>
    </message>
    <message>
        <source>%1 kbit/s</source>
        <translation>%1 kbit/s</translation>
    </message>
    <message>
        <source>Video bitrate</source>
        <translation>Bitrate videa</translation>
    </message>
    <message>
        <source>Audio bitrate</source>
        <translation>Bitrate zvuka</translation>
    </message>
    <message>
        <source>Hardware decoding</source>
        <translation>Hardversko dekodiranje</translation>
    </message>
    <message>
        <source>Not in use</source>
        <translation>Nije u upotrebi</translation>
    </message>
    <message>
        <source>In use (%1)</source>
        <translation>U upotrebi (%1)</translation>
    </message>
    <message>
        <source>Dropped frames</source>
        <translation>Odbačeni kadrovi</translation>
    </message>
    <message>
        <source>%1 by the output, %2 by the decoder</source>
        <translation>%1 na izlazu, %2 u dekoderu</translation>
    </message>
    <message>
        <source>Program</source>
        <translation>Program</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Verzija</translation>
    </message>
    <message>
        <source>Qt</source>
        <translation>Qt</translation>
    </message>
    <message>
        <source>client API %1</source>
        <translation>klijentski API %1</translation>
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
        <translation>%1, %2, u eteru</translation>
    </message>
    <message>
        <source>%1, %2, reminder set</source>
        <translation>%1, %2, podsjetnik postavljen</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>No programme information</source>
        <translation>Nema podataka o programu</translation>
    </message>
</context>
<context>
    <name>tavix::LivePreview</name>
    <message>
        <source>Live preview</source>
        <translation>Pregled uživo</translation>
    </message>
</context>
<context>
    <name>tavix::LoginScreenState</name>
    <message>
        <source>Unesi username i password.</source>
        <translation>Unesi username i password.</translation>
    </message>
    <message>
        <source>Login accepted, but the password was not remembered. %1 Switch off &quot;Zapamti prijavu&quot; to continue.</source>
        <translation>Prijava je prihvaćena, ali lozinka nije zapamćena. %1 Isključite „Zapamti prijavu“ da biste nastavili.</translation>
    </message>
</context>
<context>
    <name>tavix::MpvPlayer</name>
    <message>
        <source>Video cannot be played: the video library is missing or unusable.</source>
        <translation>Video se ne može reproducirati: biblioteka za video nedostaje ili je neupotrebljiva.</translation>
    </message>
    <message>
        <source>The stream could not be opened.</source>
        <translation>Prijenos nije moguće otvoriti.</translation>
    </message>
    <message>
        <source>Playback broke off with an error.</source>
        <translation>Reprodukcija je prekinuta zbog greške.</translation>
    </message>
    <message>
        <source>The stream is in a format that cannot be played.</source>
        <translation>Prijenos je u formatu koji se ne može reproducirati.</translation>
    </message>
    <message>
        <source>The stream holds nothing that can be played.</source>
        <translation>Prijenos ne sadrži ništa što se može reproducirati.</translation>
    </message>
    <message>
        <source>This channel cannot be reached at the moment.</source>
        <translation>Ovaj kanal trenutno nije dostupan.</translation>
    </message>
    <message>
        <source>This video cannot be reached at the moment.</source>
        <translation>Ovaj video trenutno nije dostupan.</translation>
    </message>
</context>
<context>
    <name>tavix::ParentalControlModel</name>
    <message>
        <source>Category</source>
        <translation>Kategorija</translation>
    </message>
    <message>
        <source>Live TV</source>
        <translation>TV uživo</translation>
    </message>
    <message>
        <source>Movies</source>
        <translation>Filmovi</translation>
    </message>
    <message>
        <source>Series</source>
        <translation>Serije</translation>
    </message>
</context>
<context>
    <name>tavix::PlayerScreenState</name>
    <message>
        <source>Auto audio</source>
        <translation>Automatski zvuk</translation>
    </message>
    <message>
        <source>Audio %1</source>
        <translation>Zvuk %1</translation>
    </message>
    <message>
        <source>Subtitles off</source>
        <translation>Bez titlova</translation>
    </message>
    <message>
        <source>Subtitle %1</source>
        <translation>Titl %1</translation>
    </message>
</context>
<context>
    <name>tavix::ReminderOffer</name>
    <message>
        <source>%1 starts now on %2</source>
        <translation>%1 počinje sada na %2</translation>
    </message>
</context>
<context>
    <name>tavix::Reminders</name>
    <message>
        <source>Starts now on %1</source>
        <translation>Počinje sada na %1</translation>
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
        <translation>Serije</translation>
    </message>
</context>
<context>
    <name>tavix::SeriesRowModel</name>
    <message>
        <source>Episode %1</source>
        <translation>Epizoda %1</translation>
    </message>
    <message>
        <source>Season %1</source>
        <translation>Sezona %1</translation>
    </message>
</context>
<context>
    <name>tavix::Settings</name>
    <message>
        <source>Use language codes of two or three letters separated by commas, such as &quot;bs, hr, sr, en&quot;.</source>
        <translation>Koristite kodove jezika od dva ili tri slova odvojene zarezima, npr. „bs, hr, sr, en“.</translation>
    </message>
</context>
<context>
    <name>tavix::SettingsScreenState</name>
    <message>
        <source>Local cache cleared: login, favourites, switches, images and playback history removed</source>
        <translation>Lokalni keš je očišćen: uklonjeni su prijava, favoriti, prekidači, slike i historija gledanja</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Nepoznato</translation>
    </message>
    <message>
        <source>Unlimited</source>
        <translation>Neograničeno</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Da</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Ne</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Expires</source>
        <translation>Ističe</translation>
    </message>
    <message>
        <source>Connections allowed</source>
        <translation>Dozvoljene veze</translation>
    </message>
    <message>
        <source>Connections in use</source>
        <translation>Veze u upotrebi</translation>
    </message>
    <message>
        <source>Trial</source>
        <translation>Probni period</translation>
    </message>
    <message>
        <source>Created</source>
        <translation>Kreirano</translation>
    </message>
    <message>
        <source>Backup saved</source>
        <translation>Rezervna kopija spremljena</translation>
    </message>
</context>
<context>
    <name>tavix::ShellScreenState</name>
    <message>
        <source>Your subscription ends today</source>
        <translation>Vaša pretplata ističe danas</translation>
    </message>
    <message numerus="yes">
        <source>Your subscription ends in %n day(s)</source>
        <translation>
            <numerusform>Vaša pretplata ističe za %n dan</numerusform>
            <numerusform>Vaša pretplata ističe za %n dana</numerusform>
            <numerusform>Vaša pretplata ističe za %n dana</numerusform>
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
            <numerusform>%n sat</numerusform>
            <numerusform>%n sata</numerusform>
            <numerusform>%n sati</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n minute(s)</source>
        <translation>
            <numerusform>%n minuta</numerusform>
            <numerusform>%n minute</numerusform>
            <numerusform>%n minuta</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n second(s)</source>
        <translation>
            <numerusform>%n sekunda</numerusform>
            <numerusform>%n sekunde</numerusform>
            <numerusform>%n sekundi</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 behind live</source>
        <extracomment>%1 is a span such as &quot;2 minutes 15 seconds&quot;</extracomment>
        <translation>%1 iza programa uživo</translation>
    </message>
</context>
</TS>
