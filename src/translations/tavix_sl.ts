<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="sl_SI" sourcelanguage="en">
<context>
    <name>BackButton</name>
    <message>
        <source>Back</source>
        <translation>Nazaj</translation>
    </message>
</context>
<context>
    <name>Backup</name>
    <message>
        <source>The file is damaged: some of what it holds is not as a backup keeps it. Nothing was restored.</source>
        <translation>Datoteka je poškodovana: del vsebine ni takšen, kot ga hrani varnostna kopija. Nič ni bilo obnovljeno.</translation>
    </message>
    <message>
        <source>The backup could not be written.</source>
        <translation>Varnostne kopije ni bilo mogoče zapisati.</translation>
    </message>
    <message>
        <source>The file is not a backup: it is not JSON.</source>
        <translation>Datoteka ni varnostna kopija: ni JSON.</translation>
    </message>
    <message>
        <source>The file is not a backup of this program.</source>
        <translation>Datoteka ni varnostna kopija tega programa.</translation>
    </message>
    <message>
        <source>The backup was made by a newer version of the program. Nothing was restored.</source>
        <translation>Varnostno kopijo je naredila novejša različica programa. Nič ni bilo obnovljeno.</translation>
    </message>
    <message>
        <source>The file is too large for a backup (over 50 MB). Nothing was restored.</source>
        <translation>Datoteka je prevelika za varnostno kopijo (več kot 50 MB). Nič ni bilo obnovljeno.</translation>
    </message>
    <message>
        <source>The file could not be read. Nothing was restored.</source>
        <translation>Datoteke ni bilo mogoče prebrati. Nič ni bilo obnovljeno.</translation>
    </message>
    <message numerus="yes">
        <source>%n favourite(s)</source>
        <translation>
            <numerusform>%n priljubljena</numerusform>
            <numerusform>%n priljubljeni</numerusform>
            <numerusform>%n priljubljene</numerusform>
            <numerusform>%n priljubljenih</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n list layout(s)</source>
        <translation>
            <numerusform>%n razporeditev seznama</numerusform>
            <numerusform>%n razporeditvi seznama</numerusform>
            <numerusform>%n razporeditve seznama</numerusform>
            <numerusform>%n razporeditev seznama</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n locked categories</source>
        <translation>
            <numerusform>%n zaklenjena kategorija</numerusform>
            <numerusform>%n zaklenjeni kategoriji</numerusform>
            <numerusform>%n zaklenjene kategorije</numerusform>
            <numerusform>%n zaklenjenih kategorij</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n reminder(s)</source>
        <translation>
            <numerusform>%n opomnik</numerusform>
            <numerusform>%n opomnika</numerusform>
            <numerusform>%n opomniki</numerusform>
            <numerusform>%n opomnikov</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n scheduled recording(s)</source>
        <translation>
            <numerusform>%n načrtovano snemanje</numerusform>
            <numerusform>%n načrtovani snemanji</numerusform>
            <numerusform>%n načrtovana snemanja</numerusform>
            <numerusform>%n načrtovanih snemanj</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n place(s) in films and episodes</source>
        <translation>
            <numerusform>%n mesto v filmih in epizodah</numerusform>
            <numerusform>%n mesti v filmih in epizodah</numerusform>
            <numerusform>%n mesta v filmih in epizodah</numerusform>
            <numerusform>%n mest v filmih in epizodah</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n track choice(s)</source>
        <translation>
            <numerusform>%n izbira sledi</numerusform>
            <numerusform>%n izbiri sledi</numerusform>
            <numerusform>%n izbire sledi</numerusform>
            <numerusform>%n izbir sledi</numerusform>
        </translation>
    </message>
    <message>
        <source>settings</source>
        <translation>nastavitve</translation>
    </message>
    <message>
        <source>Nothing new to restore</source>
        <translation>Ničesar novega za obnovitev</translation>
    </message>
    <message>
        <source>Restored %1</source>
        <extracomment>%1 is a list such as &quot;12 favourites, 3 reminders, settings&quot;</extracomment>
        <translation>Obnovljeno: %1</translation>
    </message>
</context>
<context>
    <name>CancelDownloadDialog</name>
    <message>
        <source>Cancel the download?</source>
        <translation>Prekličem prenos?</translation>
    </message>
    <message>
        <source>“%1” stops downloading and what was downloaded of it is removed.</source>
        <translation>Prenos »%1« se ustavi, kar je bilo preneseno, se izbriše.</translation>
    </message>
    <message>
        <source>Keep downloading</source>
        <translation>Nadaljuj prenos</translation>
    </message>
    <message>
        <source>Cancel download</source>
        <translation>Prekliči prenos</translation>
    </message>
</context>
<context>
    <name>CatalogCard</name>
    <message>
        <source>Remove %1 from favorites</source>
        <translation>Odstrani %1 iz priljubljenih</translation>
    </message>
    <message>
        <source>Add %1 to favorites</source>
        <translation>Dodaj %1 med priljubljene</translation>
    </message>
    <message>
        <source>Remove favorite</source>
        <translation>Odstrani iz priljubljenih</translation>
    </message>
    <message>
        <source>Add favorite</source>
        <translation>Dodaj med priljubljene</translation>
    </message>
    <message>
        <source>Downloaded</source>
        <translation>Preneseno</translation>
    </message>
    <message>
        <source>Download %1 again</source>
        <translation>Znova prenesi %1</translation>
    </message>
    <message>
        <source>Download %1</source>
        <translation>Prenesi %1</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Prenesi</translation>
    </message>
</context>
<context>
    <name>CatalogScreen</name>
    <message>
        <source>Pretraži…</source>
        <translation>Išči…</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Osveži</translation>
    </message>
    <message>
        <source>Continue watching</source>
        <translation>Nadaljuj z ogledom</translation>
    </message>
    <message>
        <source>Continue from %1, %2 % seen</source>
        <translation>Nadaljuj od %1, ogledano %2 %</translation>
    </message>
    <message>
        <source>Continue from %1</source>
        <translation>Nadaljuj od %1</translation>
    </message>
    <message>
        <source>Unfinished downloads from last time: %1</source>
        <translation>Nedokončani prenosi od zadnjič: %1</translation>
    </message>
    <message>
        <source>Resume downloads</source>
        <translation>Nadaljuj prenose</translation>
    </message>
    <message>
        <source>Not now</source>
        <translation>Ne zdaj</translation>
    </message>
    <message>
        <source>Edit categories</source>
        <translation>Uredi kategorije</translation>
    </message>
    <message>
        <source>Show hidden</source>
        <translation>Prikaži skrite</translation>
    </message>
    <message>
        <source>Locked</source>
        <translation>Zaklenjeno</translation>
    </message>
    <message>
        <source>Hidden</source>
        <translation>Skrito</translation>
    </message>
</context>
<context>
    <name>CategoryRow</name>
    <message>
        <source>Locked</source>
        <translation>Zaklenjeno</translation>
    </message>
    <message>
        <source>Hidden</source>
        <translation>Skrito</translation>
    </message>
</context>
<context>
    <name>ChannelRow</name>
    <message>
        <source>Remove %1 from favorites</source>
        <translation>Odstrani %1 iz priljubljenih</translation>
    </message>
    <message>
        <source>Add %1 to favorites</source>
        <translation>Dodaj %1 med priljubljene</translation>
    </message>
    <message>
        <source>On air: %1</source>
        <translation>Na sporedu: %1</translation>
    </message>
    <message>
        <source>On air: %1. Next at %2: %3</source>
        <translation>Na sporedu: %1. Nato ob %2: %3</translation>
    </message>
    <message>
        <source>Next at %1: %2</source>
        <translation>Nato ob %1: %2</translation>
    </message>
    <message>
        <source>Hidden</source>
        <translation>Skrito</translation>
    </message>
</context>
<context>
    <name>DiagnosticsScreen</name>
    <message>
        <source>Diagnostics</source>
        <translation>Diagnostika</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopiraj</translation>
    </message>
    <message>
        <source>Copy diagnostics</source>
        <translation>Kopiraj diagnostiko</translation>
    </message>
    <message>
        <source>Copied to the clipboard</source>
        <translation>Kopirano v odložišče</translation>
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
        <translation>Prenos: %1</translation>
    </message>
    <message>
        <source>Download again</source>
        <translation>Prenesi znova</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Prenesi</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Premor</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Nadaljuj</translation>
    </message>
    <message>
        <source>Cancel download</source>
        <translation>Prekliči prenos</translation>
    </message>
</context>
<context>
    <name>DownloadPanel</name>
    <message>
        <source>Download of %1</source>
        <translation>Prenos: %1</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Premor</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Nadaljuj</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Prekliči</translation>
    </message>
    <message>
        <source>Cancel download</source>
        <translation>Prekliči prenos</translation>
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
        <translation>Čaka: račun dovoljuje le en tok hkrati</translation>
    </message>
    <message>
        <source>Paused while a stream plays: the account allows one stream at a time. The download goes on when playback stops.</source>
        <translation>Zaustavljeno, dokler se predvaja tok: račun dovoljuje le en tok hkrati. Prenos se nadaljuje, ko se predvajanje ustavi.</translation>
    </message>
    <message>
        <source>Queued</source>
        <translation>V vrsti</translation>
    </message>
    <message>
        <source>Paused</source>
        <translation>Zaustavljeno</translation>
    </message>
    <message>
        <source>Downloaded</source>
        <translation>Preneseno</translation>
    </message>
    <message>
        <source>Unfinished: resume to go on</source>
        <translation>Nedokončano: nadaljujte za nadaljevanje prenosa</translation>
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
        <translation>Povezava je prekinjena. Ponovni poskus čez %1 s.</translation>
    </message>
</context>
<context>
    <name>Errors</name>
    <message>
        <source>The operation failed unexpectedly.</source>
        <translation>Postopek je nepričakovano spodletel.</translation>
    </message>
    <message>
        <source>The operation was cancelled.</source>
        <translation>Postopek je bil preklican.</translation>
    </message>
    <message>
        <source>The server&apos;s answer is too large to be read.</source>
        <translation>Odgovor strežnika je prevelik za branje.</translation>
    </message>
    <message>
        <source>The server&apos;s answer is not valid UTF-8 text.</source>
        <translation>Odgovor strežnika ni veljavno besedilo UTF-8.</translation>
    </message>
    <message>
        <source>The server&apos;s answer is nested too deeply to be read.</source>
        <translation>Odgovor strežnika je pregloboko gnezden za branje.</translation>
    </message>
    <message>
        <source>The server&apos;s answer is empty.</source>
        <translation>Odgovor strežnika je prazen.</translation>
    </message>
    <message>
        <source>The server&apos;s answer is not valid JSON.</source>
        <translation>Odgovor strežnika ni veljaven JSON.</translation>
    </message>
    <message>
        <source>Not signed in.</source>
        <translation>Niste prijavljeni.</translation>
    </message>
    <message>
        <source>The image cache could not be emptied.</source>
        <translation>Predpomnilnika slik ni bilo mogoče izprazniti.</translation>
    </message>
    <message>
        <source>The preferences could not be read.</source>
        <translation>Nastavitev ni bilo mogoče prebrati.</translation>
    </message>
    <message>
        <source>The stored preference &quot;%1&quot; is not %2.</source>
        <translation>Shranjena nastavitev »%1« ni %2.</translation>
    </message>
    <message>
        <source>a boolean</source>
        <translation>logična vrednost</translation>
    </message>
    <message>
        <source>a text</source>
        <translation>besedilo</translation>
    </message>
    <message>
        <source>a list of texts</source>
        <translation>seznam besedil</translation>
    </message>
    <message>
        <source>The preferences could not be saved: the configuration folder cannot be written.</source>
        <translation>Nastavitev ni bilo mogoče shraniti: v mapo z nastavitvami ni mogoče pisati.</translation>
    </message>
    <message>
        <source>The preferences could not be saved: writing to the disk failed.</source>
        <translation>Nastavitev ni bilo mogoče shraniti: pisanje na disk ni uspelo.</translation>
    </message>
    <message>
        <source>the keyring is locked or refused access.</source>
        <translation>obesek za ključe je zaklenjen ali je zavrnil dostop.</translation>
    </message>
    <message>
        <source>no system keyring is available.</source>
        <translation>sistemski obesek za ključe ni na voljo.</translation>
    </message>
    <message>
        <source>the keyring refused to delete the entry.</source>
        <translation>obesek za ključe je zavrnil brisanje vnosa.</translation>
    </message>
    <message>
        <source>the keyring could not be reached or did not answer properly.</source>
        <translation>obesek za ključe ni dosegljiv ali ni pravilno odgovoril.</translation>
    </message>
    <message>
        <source>The password could not be read from the system keyring</source>
        <translation>Gesla ni bilo mogoče prebrati iz sistemskega obeska za ključe</translation>
    </message>
    <message>
        <source>The password could not be stored in the system keyring</source>
        <translation>Gesla ni bilo mogoče shraniti v sistemski obesek za ključe</translation>
    </message>
    <message>
        <source>The password could not be removed from the system keyring</source>
        <translation>Gesla ni bilo mogoče odstraniti iz sistemskega obeska za ključe</translation>
    </message>
    <message>
        <source>1 second</source>
        <translation>1 sekunde</translation>
    </message>
    <message>
        <source>%1 seconds</source>
        <translation>%1 sekund</translation>
    </message>
    <message>
        <source>The server refused the connection.</source>
        <translation>Strežnik je zavrnil povezavo.</translation>
    </message>
    <message>
        <source>The server closed the connection before the answer was complete.</source>
        <translation>Strežnik je zaprl povezavo, preden je bil odgovor popoln.</translation>
    </message>
    <message>
        <source>The server could not be found.</source>
        <translation>Strežnika ni bilo mogoče najti.</translation>
    </message>
    <message>
        <source>The connection to the server timed out.</source>
        <translation>Povezava s strežnikom je časovno potekla.</translation>
    </message>
    <message>
        <source>The request was cancelled.</source>
        <translation>Zahteva je bila preklicana.</translation>
    </message>
    <message>
        <source>A secure connection to the server could not be established.</source>
        <translation>Varne povezave s strežnikom ni bilo mogoče vzpostaviti.</translation>
    </message>
    <message>
        <source>No network connection is available.</source>
        <translation>Omrežna povezava ni na voljo.</translation>
    </message>
    <message>
        <source>The server redirected the request too many times.</source>
        <translation>Strežnik je zahtevo preusmeril prevečkrat.</translation>
    </message>
    <message>
        <source>The server redirected the request to an insecure address.</source>
        <translation>Strežnik je zahtevo preusmeril na nevaren naslov.</translation>
    </message>
    <message>
        <source>The network proxy failed.</source>
        <translation>Omrežni posredniški strežnik je odpovedal.</translation>
    </message>
    <message>
        <source>The server&apos;s answer could not be read.</source>
        <translation>Odgovora strežnika ni bilo mogoče prebrati.</translation>
    </message>
    <message>
        <source>The connection to the server failed (network error %1).</source>
        <translation>Povezava s strežnikom ni uspela (omrežna napaka %1).</translation>
    </message>
    <message>
        <source>The server&apos;s answer is not valid US-ASCII text.</source>
        <translation>Odgovor strežnika ni veljavno besedilo US-ASCII.</translation>
    </message>
    <message>
        <source>The connection to the server was closed before the answer arrived.</source>
        <translation>Povezava s strežnikom se je zaprla, preden je prispel odgovor.</translation>
    </message>
    <message>
        <source>The connection to the server has been closed.</source>
        <translation>Povezava s strežnikom je bila zaprta.</translation>
    </message>
    <message>
        <source>The server did not answer within %1.</source>
        <translation>Strežnik ni odgovoril v roku %1.</translation>
    </message>
    <message>
        <source>The server&apos;s answer is too large (over %1 MB).</source>
        <translation>Odgovor strežnika je prevelik (več kot %1 MB).</translation>
    </message>
    <message>
        <source>Server je vratio grešku %1.</source>
        <translation>Strežnik je vrnil napako %1.</translation>
    </message>
    <message>
        <source>Odgovor servera nije ispravan.</source>
        <translation>Odgovor strežnika ni veljaven.</translation>
    </message>
    <message>
        <source>Username ili password nisu ispravni.</source>
        <translation>Uporabniško ime ali geslo ni pravilno.</translation>
    </message>
    <message>
        <source>Učitavanje nije uspjelo (%1).</source>
        <translation>Nalaganje ni uspelo (%1).</translation>
    </message>
    <message>
        <source>Loading failed (%1).</source>
        <translation>Nalaganje ni uspelo (%1).</translation>
    </message>
    <message>
        <source>The playback history could not be read.</source>
        <translation>Zgodovine ogledov ni bilo mogoče prebrati.</translation>
    </message>
    <message>
        <source>The playback history could not be saved.</source>
        <translation>Zgodovine ogledov ni bilo mogoče shraniti.</translation>
    </message>
    <message>
        <source>The playback history could not be cleared.</source>
        <translation>Zgodovine ogledov ni bilo mogoče izbrisati.</translation>
    </message>
    <message>
        <source>The playback history could not be opened.</source>
        <translation>Zgodovine ogledov ni bilo mogoče odpreti.</translation>
    </message>
    <message>
        <source>The kept programme guide is damaged.</source>
        <translation>Shranjeni programski vodnik je poškodovan.</translation>
    </message>
    <message>
        <source>The file is not a kept programme guide.</source>
        <translation>Datoteka ni shranjeni programski vodnik.</translation>
    </message>
    <message>
        <source>The kept programme guide is from another version of the program.</source>
        <translation>Shranjeni programski vodnik je iz druge različice programa.</translation>
    </message>
    <message>
        <source>The programme guide could not be kept on disk.</source>
        <translation>Programskega vodnika ni bilo mogoče shraniti na disk.</translation>
    </message>
    <message>
        <source>There is no kept programme guide.</source>
        <translation>Shranjenega programskega vodnika ni.</translation>
    </message>
    <message>
        <source>The answer is not a programme guide.</source>
        <translation>Odgovor ni programski vodnik.</translation>
    </message>
    <message>
        <source>The programme guide ended early (line %1).</source>
        <translation>Programski vodnik se je predčasno končal (vrstica %1).</translation>
    </message>
    <message>
        <source>The programme guide is damaged at line %1.</source>
        <translation>Programski vodnik je poškodovan v vrstici %1.</translation>
    </message>
    <message>
        <source>The programme guide&apos;s compressed data is damaged.</source>
        <translation>Stisnjeni podatki programskega vodnika so poškodovani.</translation>
    </message>
    <message>
        <source>The programme guide ended early.</source>
        <translation>Programski vodnik se je predčasno končal.</translation>
    </message>
    <message>
        <source>The programme guide is larger than %1 MB; only its first %1 MB were read.</source>
        <translation>Programski vodnik je večji od %1 MB; prebranih je bilo le prvih %1 MB.</translation>
    </message>
    <message>
        <source>The server sent nothing of the programme guide for %1.</source>
        <translation>Strežnik %1 ni poslal ničesar od programskega vodnika.</translation>
    </message>
    <message>
        <source>The programme guide did not arrive within %1.</source>
        <translation>Programski vodnik ni prispel v %1.</translation>
    </message>
    <message>
        <source>The server answered the programme guide request with error %1.</source>
        <translation>Strežnik je na zahtevo za programski vodnik odgovoril z napako %1.</translation>
    </message>
    <message>
        <source>The programme guide fetched earlier is still used.</source>
        <translation>Še naprej se uporablja prej prenesen programski vodnik.</translation>
    </message>
    <message>
        <source>The kept programme guides could not be removed.</source>
        <translation>Shranjenih programskih vodnikov ni bilo mogoče odstraniti.</translation>
    </message>
    <message>
        <source>The download could not be written to the disk (it may be full). It has stopped; what was downloaded is kept.</source>
        <translation>Prenosa ni bilo mogoče zapisati na disk (morda je poln). Ustavljen je; kar je bilo preneseno, je ohranjeno.</translation>
    </message>
    <message>
        <source>The server stopped sending the download.</source>
        <translation>Strežnik je prenehal pošiljati prenos.</translation>
    </message>
    <message>
        <source>The server answered the download with error %1.</source>
        <translation>Strežnik je na prenos odgovoril z napako %1.</translation>
    </message>
    <message>
        <source>The server sent more of the download than it announced.</source>
        <translation>Strežnik je poslal več, kot je napovedal.</translation>
    </message>
    <message>
        <source>The server closed the connection before the download was complete.</source>
        <translation>Strežnik je zaprl povezavo, preden je bil prenos dokončan.</translation>
    </message>
    <message>
        <source>The finished download could not be given its name; it is kept as a .part file.</source>
        <translation>Dokončanemu prenosu ni bilo mogoče dati imena; ohranjen je kot datoteka .part.</translation>
    </message>
    <message>
        <source>Too many wrong PINs. Try again in %1 s.</source>
        <translation>Preveč napačnih kod PIN. Poskusite znova čez %1 s.</translation>
    </message>
    <message>
        <source>The two PINs differ.</source>
        <translation>Kodi PIN se ne ujemata.</translation>
    </message>
    <message>
        <source>Wrong PIN.</source>
        <translation>Napačna koda PIN.</translation>
    </message>
    <message>
        <source>No PIN is set.</source>
        <translation>Koda PIN ni nastavljena.</translation>
    </message>
    <message>
        <source>The PIN could not be saved.</source>
        <translation>Kode PIN ni bilo mogoče shraniti.</translation>
    </message>
    <message>
        <source>A PIN is already set.</source>
        <translation>Koda PIN je že nastavljena.</translation>
    </message>
    <message>
        <source>The PIN must be 4 to 8 digits.</source>
        <translation>Koda PIN mora imeti od 4 do 8 števk.</translation>
    </message>
    <message>
        <source>The PIN could not be removed.</source>
        <translation>Kode PIN ni bilo mogoče odstraniti.</translation>
    </message>
    <message>
        <source>Your subscription has expired.</source>
        <translation>Vaša naročnina je potekla.</translation>
    </message>
    <message>
        <source>Your subscription expired on %1.</source>
        <translation>Vaša naročnina je potekla %1.</translation>
    </message>
</context>
<context>
    <name>GuideGrid</name>
    <message>
        <source>Programme guide</source>
        <translation>Programski vodnik</translation>
    </message>
    <message>
        <source>Updating guide…</source>
        <translation>Vodnik se posodablja…</translation>
    </message>
    <message>
        <source>Previous day</source>
        <translation>Prejšnji dan</translation>
    </message>
    <message>
        <source>Now</source>
        <translation>Zdaj</translation>
    </message>
    <message>
        <source>Next day</source>
        <translation>Naslednji dan</translation>
    </message>
    <message>
        <source>Loading guide…</source>
        <translation>Nalaganje vodnika…</translation>
    </message>
    <message>
        <source>The programme guide has not been loaded.</source>
        <translation>Programski vodnik ni naložen.</translation>
    </message>
    <message>
        <source>%1 MB received, %2 programmes read</source>
        <translation>Prejeto %1 MB, prebranih oddaj: %2</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Poskusi znova</translation>
    </message>
    <message>
        <source>On air: Enter plays the channel</source>
        <translation>Na sporedu: Enter predvaja program</translation>
    </message>
    <message>
        <source>Enter plays it from the archive</source>
        <translation>Enter predvaja oddajo iz arhiva</translation>
    </message>
    <message>
        <source>Enter sets a reminder</source>
        <translation>Enter nastavi opomnik</translation>
    </message>
    <message>
        <source>Reminder set: Enter removes it</source>
        <translation>Opomnik nastavljen: Enter ga odstrani</translation>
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
        <translation>Skrij</translation>
    </message>
    <message>
        <source>Move up</source>
        <translation>Premakni gor</translation>
    </message>
    <message>
        <source>Move down</source>
        <translation>Premakni dol</translation>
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
        <translation>Skrij</translation>
    </message>
    <message>
        <source>Move up</source>
        <translation>Premakni gor</translation>
    </message>
    <message>
        <source>Move down</source>
        <translation>Premakni dol</translation>
    </message>
</context>
<context>
    <name>ListState</name>
    <message>
        <source>Loading</source>
        <translation>Nalaganje</translation>
    </message>
</context>
<context>
    <name>LiveTvScreen</name>
    <message>
        <source>Search countries / categories</source>
        <translation>Išči države / kategorije</translation>
    </message>
    <message>
        <source>Categories</source>
        <translation>Kategorije</translation>
    </message>
    <message>
        <source>Search live channels</source>
        <translation>Išči kanale v živo</translation>
    </message>
    <message>
        <source>No favorite channels yet</source>
        <translation>Še ni priljubljenih kanalov</translation>
    </message>
    <message>
        <source>No channels found</source>
        <translation>Ni najdenih kanalov</translation>
    </message>
    <message>
        <source>Channels</source>
        <translation>Kanali</translation>
    </message>
    <message>
        <source>Guide</source>
        <translation>Vodnik</translation>
    </message>
    <message>
        <source>Edit categories</source>
        <translation>Uredi kategorije</translation>
    </message>
    <message>
        <source>Show hidden</source>
        <translation>Prikaži skrite</translation>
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
        <translation>Prijava v TAVIX IPTV</translation>
    </message>
    <message>
        <source>Username</source>
        <translation>Uporabniško ime</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Geslo</translation>
    </message>
    <message>
        <source>Show password</source>
        <translation>Pokaži geslo</translation>
    </message>
    <message>
        <source>Hide password</source>
        <translation>Skrij geslo</translation>
    </message>
    <message>
        <source>Zapamti prijavu</source>
        <translation>Zapomni si prijavo</translation>
    </message>
    <message>
        <source>Prijava…</source>
        <translation>Prijavljanje…</translation>
    </message>
    <message>
        <source>PRIJAVI SE</source>
        <translation>PRIJAVA</translation>
    </message>
    <message>
        <source>Server: TAVIX IPTV</source>
        <translation>Strežnik: TAVIX IPTV</translation>
    </message>
</context>
<context>
    <name>ParentalControlDialog</name>
    <message>
        <source>Parental control</source>
        <translation>Starševski nadzor</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Zapri</translation>
    </message>
    <message>
        <source>Set a PIN of 4 to 8 digits. Adult categories are locked as soon as it exists.</source>
        <translation>Nastavite kodo PIN s 4 do 8 števkami. Kategorije za odrasle se zaklenejo, takoj ko obstaja.</translation>
    </message>
    <message>
        <source>Unlocked until the program closes. Locked categories show nothing until the PIN is entered.</source>
        <translation>Odklenjeno, dokler se program ne zapre. Zaklenjene kategorije ne prikažejo ničesar, dokler ne vnesete kode PIN.</translation>
    </message>
    <message>
        <source>Enter the PIN to change the locks, change the PIN or remove it.</source>
        <translation>Vnesite kodo PIN, da spremenite zaklepanja, spremenite kodo PIN ali jo odstranite.</translation>
    </message>
    <message>
        <source>Current PIN</source>
        <translation>Trenutna koda PIN</translation>
    </message>
    <message>
        <source>New PIN</source>
        <translation>Nova koda PIN</translation>
    </message>
    <message>
        <source>PIN</source>
        <translation>Koda PIN</translation>
    </message>
    <message>
        <source>Repeat PIN</source>
        <translation>Ponovite kodo PIN</translation>
    </message>
    <message>
        <source>Set PIN</source>
        <translation>Nastavi kodo PIN</translation>
    </message>
    <message>
        <source>Unlock</source>
        <translation>Odkleni</translation>
    </message>
    <message>
        <source>Change PIN</source>
        <translation>Spremeni kodo PIN</translation>
    </message>
    <message>
        <source>Remove PIN</source>
        <translation>Odstrani kodo PIN</translation>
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
        <translation>Vnesite kodo PIN</translation>
    </message>
    <message>
        <source>“%1” is locked. Enter the parental PIN to show it.</source>
        <translation>»%1« je zaklenjeno. Vnesite starševsko kodo PIN, da se prikaže.</translation>
    </message>
    <message>
        <source>PIN</source>
        <translation>Koda PIN</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Prekliči</translation>
    </message>
    <message>
        <source>Unlock</source>
        <translation>Odkleni</translation>
    </message>
</context>
<context>
    <name>Player</name>
    <message>
        <source>Playing video</source>
        <translation>Predvajanje videa</translation>
    </message>
    <message>
        <source>Live TV</source>
        <translation>TV v živo</translation>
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
        <translation>Podnapis ponudnika</translation>
    </message>
</context>
<context>
    <name>PlayerScreen</name>
    <message>
        <source>Audio tracks</source>
        <translation>Zvočni posnetki</translation>
    </message>
    <message>
        <source>Subtitles</source>
        <translation>Podnapisi</translation>
    </message>
    <message>
        <source>UŽIVO</source>
        <translation>V ŽIVO</translation>
    </message>
    <message>
        <source>Time %1</source>
        <translation>Čas %1</translation>
    </message>
    <message>
        <source>Resumed from %1</source>
        <translation>Nadaljevano od %1</translation>
    </message>
    <message>
        <source>Start over</source>
        <translation>Od začetka</translation>
    </message>
    <message>
        <source>HH:mm</source>
        <translation>HH:mm</translation>
    </message>
    <message>
        <source>Stop recording</source>
        <translation>Ustavi snemanje</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Snemaj</translation>
    </message>
    <message>
        <source>Recording %1</source>
        <translation>Snemanje %1</translation>
    </message>
    <message>
        <source>Stop the recording?</source>
        <translation>Ustavim snemanje?</translation>
    </message>
</context>
<context>
    <name>PreviewPanel</name>
    <message>
        <source>Select a channel for preview</source>
        <translation>Izberite kanal za predogled</translation>
    </message>
    <message>
        <source>Double-click player for full screen</source>
        <translation>Dvokliknite video za celozaslonski prikaz</translation>
    </message>
    <message>
        <source>Full screen</source>
        <translation>Celozaslonski prikaz</translation>
    </message>
    <message>
        <source>Electronic Program Guide</source>
        <translation>Programski vodnik</translation>
    </message>
    <message>
        <source>Catch-up</source>
        <translation>Ogled za nazaj</translation>
    </message>
    <message>
        <source>No EPG supplied by provider</source>
        <translation>Ponudnik ne posreduje programskega vodnika</translation>
    </message>
    <message>
        <source>Play catch-up: %1</source>
        <translation>Predvajaj za nazaj: %1</translation>
    </message>
    <message>
        <source>Play catch-up</source>
        <translation>Predvajaj za nazaj</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Predvajaj</translation>
    </message>
    <message>
        <source>On air</source>
        <translation>Na sporedu</translation>
    </message>
    <message>
        <source>Not yet available</source>
        <translation>Še ni na voljo</translation>
    </message>
    <message>
        <source>Start over</source>
        <translation>Od začetka</translation>
    </message>
    <message>
        <source>Stop recording (%1)</source>
        <translation>Ustavi snemanje (%1)</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Snemaj</translation>
    </message>
    <message>
        <source>Cancel the recording of %1</source>
        <translation>Prekliči snemanje: %1</translation>
    </message>
    <message>
        <source>Record %1</source>
        <translation>Posnemi %1</translation>
    </message>
    <message>
        <source>Cancel recording</source>
        <translation>Prekliči snemanje</translation>
    </message>
    <message>
        <source>Stop the recording?</source>
        <translation>Ustavim snemanje?</translation>
    </message>
</context>
<context>
    <name>ReconnectOverlay</name>
    <message>
        <source>Reconnecting…</source>
        <translation>Ponovno povezovanje…</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Poskusi znova</translation>
    </message>
</context>
<context>
    <name>Recorder</name>
    <message>
        <source>The recordings folder cannot be written. Choose another one in Settings.</source>
        <translation>V mapo za posnetke ni mogoče pisati. V Nastavitvah izberite drugo.</translation>
    </message>
    <message>
        <source>The disk is full: the recording stopped. What was recorded is kept.</source>
        <translation>Disk je poln: snemanje se je ustavilo. Posneto je shranjeno.</translation>
    </message>
    <message>
        <source>The recording could not be written and stopped. What was recorded is kept.</source>
        <translation>Posnetka ni bilo mogoče zapisati, snemanje se je ustavilo. Posneto je shranjeno.</translation>
    </message>
</context>
<context>
    <name>RecordingsScreen</name>
    <message>
        <source>Recordings</source>
        <translation>Posnetki</translation>
    </message>
    <message>
        <source>Play %1</source>
        <translation>Predvajaj %1</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Predvajaj</translation>
    </message>
    <message>
        <source>Show in folder</source>
        <translation>Pokaži v mapi</translation>
    </message>
    <message>
        <source>Delete %1</source>
        <translation>Izbriši %1</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Izbriši</translation>
    </message>
    <message>
        <source>No recordings yet. Record a live channel with the Record button in the player.</source>
        <translation>Posnetkov še ni. Kanal v živo posnemite z gumbom Snemaj v predvajalniku.</translation>
    </message>
    <message>
        <source>Delete %1?</source>
        <translation>Izbrišem %1?</translation>
    </message>
</context>
<context>
    <name>SearchPopup</name>
    <message>
        <source>Search</source>
        <translation>Iskanje</translation>
    </message>
    <message>
        <source>Channels, films and series show here once they have loaded.</source>
        <translation>Kanali, filmi in serije se prikažejo tukaj, ko se naložijo.</translation>
    </message>
    <message>
        <source>Type a name to search every channel, film and series.</source>
        <translation>Vnesite ime za iskanje po vseh kanalih, filmih in serijah.</translation>
    </message>
    <message>
        <source>Nothing found.</source>
        <translation>Ni zadetkov.</translation>
    </message>
    <message>
        <source>Search results</source>
        <translation>Rezultati iskanja</translation>
    </message>
    <message>
        <source>Results: %1</source>
        <translation>Zadetki: %1</translation>
    </message>
    <message>
        <source>%1, %2 of %3</source>
        <translation>%1, %2 od %3</translation>
    </message>
    <message>
        <source>Programmes</source>
        <translation>Oddaje</translation>
    </message>
    <message>
        <source>Search channels, programmes, films and series</source>
        <translation>Iščite po kanalih, oddajah, filmih in serijah</translation>
    </message>
</context>
<context>
    <name>SeriesDetailsScreen</name>
    <message>
        <source>No episodes supplied by provider.</source>
        <translation>Ponudnik ni posredoval epizod.</translation>
    </message>
    <message>
        <source>Expanded</source>
        <translation>Razširjeno</translation>
    </message>
    <message>
        <source>Collapsed</source>
        <translation>Strnjeno</translation>
    </message>
    <message>
        <source>Watched</source>
        <translation>Ogledano</translation>
    </message>
    <message>
        <source>Partly watched, %1 %</source>
        <translation>Delno ogledano, %1 %</translation>
    </message>
    <message>
        <source>Download %1 again</source>
        <translation>Znova prenesi %1</translation>
    </message>
    <message>
        <source>Download %1</source>
        <translation>Prenesi %1</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>Autoplay preview</source>
        <translation>Samodejni predogled</translation>
    </message>
    <message>
        <source>Start the small player when a channel is selected</source>
        <translation>Zaženi mali predvajalnik, ko izberete kanal</translation>
    </message>
    <message>
        <source>Resume playback</source>
        <translation>Nadaljuj predvajanje</translation>
    </message>
    <message>
        <source>Continue movies and episodes from the last position</source>
        <translation>Nadaljuj filme in epizode tam, kjer ste ostali</translation>
    </message>
    <message>
        <source>Hardware decoding</source>
        <translation>Strojno dekodiranje</translation>
    </message>
    <message>
        <source>Use GPU acceleration when supported</source>
        <translation>Uporabi pospeševanje z grafičnim procesorjem, kadar je podprto</translation>
    </message>
    <message>
        <source>Provider subtitles</source>
        <translation>Podnapisi ponudnika</translation>
    </message>
    <message>
        <source>Automatically load subtitles supplied by TAVIX</source>
        <translation>Samodejno naloži podnapise, ki jih zagotavlja TAVIX</translation>
    </message>
    <message>
        <source>Show clock in player</source>
        <translation>Prikaži uro v predvajalniku</translation>
    </message>
    <message>
        <source>Display current time during playback</source>
        <translation>Med predvajanjem prikaži trenutni čas</translation>
    </message>
</context>
<context>
    <name>SettingsScreen</name>
    <message>
        <source>Provider</source>
        <translation>Ponudnik</translation>
    </message>
    <message>
        <source>TAVIX IPTV</source>
        <translation>TAVIX IPTV</translation>
    </message>
    <message>
        <source>Preferred subtitle language</source>
        <translation>Prednostni jezik podnapisov</translation>
    </message>
    <message>
        <source>Parental control</source>
        <translation>Starševski nadzor</translation>
    </message>
    <message>
        <source>PIN protection for adult categories</source>
        <translation>Zaščita s kodo PIN za kategorije za odrasle</translation>
    </message>
    <message>
        <source>Clear local cache</source>
        <translation>Počisti lokalni predpomnilnik</translation>
    </message>
    <message>
        <source>EPG, images and playback history</source>
        <translation>Programski vodnik, slike in zgodovina predvajanja</translation>
    </message>
    <message>
        <source>Diagnostics</source>
        <translation>Diagnostika</translation>
    </message>
    <message>
        <source>Connection, codecs and app information</source>
        <translation>Povezava, kodeki in podatki o aplikaciji</translation>
    </message>
    <message>
        <source>Clear local cache?</source>
        <translation>Počistim lokalni predpomnilnik?</translation>
    </message>
    <message>
        <source>This removes the remembered login, your favourites, the settings switches, the stored images and the playback history. The interface language is kept.</source>
        <translation>S tem se odstranijo shranjena prijava, vaše priljubljene, stikala nastavitev, shranjene slike in zgodovina predvajanja. Jezik vmesnika ostane.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Prekliči</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Počisti</translation>
    </message>
    <message>
        <source>Time-shift buffer</source>
        <translation>Medpomnilnik za časovni zamik</translation>
    </message>
    <message>
        <source>Disk space kept for pausing and rewinding live TV, in MB</source>
        <translation>Prostor na disku za premor in previjanje televizije v živo, v MB</translation>
    </message>
    <message>
        <source>%1 MB</source>
        <translation>%1 MB</translation>
    </message>
    <message>
        <source>Guide time offset</source>
        <translation>Zamik časa vodnika</translation>
    </message>
    <message>
        <source>Moves every guide time by whole hours, for a provider whose guide is off</source>
        <translation>Premakne vsak čas v vodniku za cele ure, kadar ponudnikovi časi niso pravilni</translation>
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
        <translation>Mapa za posnetke</translation>
    </message>
    <message>
        <source>Change…</source>
        <translation>Spremeni…</translation>
    </message>
    <message>
        <source>Change the recordings folder</source>
        <translation>Spremeni mapo za posnetke</translation>
    </message>
    <message>
        <source>Language codes in order, such as &quot;bs, hr, sr, en&quot;; empty for the file&apos;s own choice</source>
        <translation>Kode jezikov po vrsti, npr. »bs, hr, sr, en«; prazno za izbiro same datoteke</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Samodejno</translation>
    </message>
    <message>
        <source>Preferred audio language</source>
        <translation>Želeni jezik zvoka</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Back up</source>
        <translation>Varnostno kopiraj</translation>
    </message>
    <message>
        <source>Save favourites, layouts, reminders, history and settings to a file</source>
        <translation>Shrani priljubljene, razporeditve, opomnike, zgodovino in nastavitve v datoteko</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Obnovi</translation>
    </message>
    <message>
        <source>Add what a backup file holds to this profile</source>
        <translation>Dodaj vsebino datoteke varnostne kopije temu profilu</translation>
    </message>
    <message>
        <source>Backups (*.json)</source>
        <translation>Varnostne kopije (*.json)</translation>
    </message>
</context>
<context>
    <name>ShellScreen</name>
    <message>
        <source>Search</source>
        <translation>Iskanje</translation>
    </message>
    <message>
        <source>Search (Ctrl+K)</source>
        <translation>Iskanje (Ctrl+K)</translation>
    </message>
    <message>
        <source>Watch</source>
        <translation>Glej</translation>
    </message>
    <message>
        <source>Dismiss</source>
        <translation>Opusti</translation>
    </message>
    <message>
        <source>Recordings</source>
        <translation>Posnetki</translation>
    </message>
    <message>
        <source>Record %1 now?</source>
        <translation>Posnamem %1 zdaj?</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Snemaj</translation>
    </message>
    <message>
        <source>Keep watching</source>
        <translation>Glej naprej</translation>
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
        <translation>TV v živo</translation>
    </message>
    <message>
        <source>Movies</source>
        <translation>Filmi</translation>
    </message>
    <message>
        <source>Series</source>
        <translation>Serije</translation>
    </message>
    <message>
        <source>Favorites</source>
        <translation>Priljubljene</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Nastavitve</translation>
    </message>
    <message>
        <source>Log out</source>
        <translation>Odjava</translation>
    </message>
    <message>
        <source>TAVIX IPTV account</source>
        <translation>Račun TAVIX IPTV</translation>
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
        <translation>Premor</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Predvajaj</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Položaj</translation>
    </message>
    <message>
        <source>Unmute</source>
        <translation>Vklopi zvok</translation>
    </message>
    <message>
        <source>Mute</source>
        <translation>Izklopi zvok</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Glasnost</translation>
    </message>
    <message>
        <source>Exit full screen</source>
        <translation>Izhod iz celozaslonskega prikaza</translation>
    </message>
    <message>
        <source>Full screen</source>
        <translation>Celozaslonski prikaz</translation>
    </message>
    <message>
        <source>Paused %1</source>
        <translation>Zaustavljeno %1</translation>
    </message>
    <message>
        <source>Paused, %1</source>
        <translation>Zaustavljeno, %1</translation>
    </message>
    <message>
        <source>Live</source>
        <translation>V živo</translation>
    </message>
</context>
<context>
    <name>tavix::CatalogItemModel</name>
    <message>
        <source>Bez naziva</source>
        <translation>Brez naslova</translation>
    </message>
</context>
<context>
    <name>tavix::CategoryChipModel</name>
    <message>
        <source>Sve</source>
        <translation>Vse</translation>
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
        <translation>Vsi kanali</translation>
    </message>
    <message>
        <source>Favorites</source>
        <translation>Priljubljene</translation>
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
        <translation>Zdaj: %1</translation>
    </message>
    <message>
        <source>%1 next: %2</source>
        <translation>Ob %1: %2</translation>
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
        <translation>Neznano</translation>
    </message>
    <message>
        <source>Panel</source>
        <translation>Panel</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Naslov</translation>
    </message>
    <message>
        <source>Time zone</source>
        <translation>Časovni pas</translation>
    </message>
    <message>
        <source>Same as this computer&apos;s</source>
        <translation>Enaka kot na tem računalniku</translation>
    </message>
    <message numerus="yes">
        <source>%n second(s) ahead of this computer&apos;s</source>
        <translation>
            <numerusform>%n sekundo pred tem računalnikom</numerusform>
            <numerusform>%n sekundi pred tem računalnikom</numerusform>
            <numerusform>%n sekunde pred tem računalnikom</numerusform>
            <numerusform>%n sekund pred tem računalnikom</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n second(s) behind this computer&apos;s</source>
        <translation>
            <numerusform>%n sekundo za tem računalnikom</numerusform>
            <numerusform>%n sekundi za tem računalnikom</numerusform>
            <numerusform>%n sekunde za tem računalnikom</numerusform>
            <numerusform>%n sekund za tem računalnikom</numerusform>
        </translation>
    </message>
    <message>
        <source>Panel clock</source>
        <translation>Ura panela</translation>
    </message>
    <message>
        <source>Last request&apos;s round trip</source>
        <translation>Trajanje zadnje zahteve</translation>
    </message>
    <message>
        <source>%1 ms</source>
        <translation>%1 ms</translation>
    </message>
    <message>
        <source>Connections</source>
        <translation>Povezave</translation>
    </message>
    <message>
        <source>%1 in use of %2 allowed</source>
        <translation>%1 v uporabi od %2 dovoljenih</translation>
    </message>
    <message>
        <source>Playing now</source>
        <translation>Trenutno predvajanje</translation>
    </message>
    <message>
        <source>Stream</source>
        <translation>Pretok</translation>
    </message>
    <message>
        <source>Nothing plays</source>
        <translation>Nič se ne predvaja</translation>
    </message>
    <message>
        <source>Container</source>
        <translation>Vsebnik</translation>
    </message>
    <message>
        <source>Video codec</source>
        <translation>Video kodek</translation>
    </message>
    <message>
        <source>Audio codec</source>
        <translation>Zvočni kodek</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>Ločljivost</translation>
    </message>
    <message>
        <source>%1 kbit/s</source>
        <translation>%1 kbit/s</translation>
    </message>
    <message>
        <source>Video bitrate</source>
        <translation>Bitna hitrost videa</translation>
    </message>
    <message>
        <source>Audio bitrate</source>
        <translation>Bitna hitrost zvoka</translation>
    </message>
    <message>
        <source>Hardware decoding</source>
        <translation>Strojno dekodiranje</translation>
    </message>
    <message>
        <source>Not in use</source>
        <translation>Ni v uporabi</translation>
    </message>
    <message>
        <source>In use (%1)</source>
        <translation>V uporabi (%1)</translation>
    </message>
    <message>
        <source>Dropped frames</source>
        <translation>Izpuščene sličice</translation>
    </message>
    <message>
        <source>%1 by the output, %2 by the decoder</source>
        <translation>%1 pri izhodu, %2 v dekodirniku</translation>
    </message>
    <message>
        <source>Program</source>
        <translation>Program</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Različica</translation>
    </message>
    <message>
        <source>Qt</source>
        <translation>Qt</translation>
    </message>
    <message>
        <source>client API %1</source>
        <translation>odjemalski API %1</translation>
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
        <translation>%1, %2, na sporedu</translation>
    </message>
    <message>
        <source>%1, %2, reminder set</source>
        <translation>%1, %2, opomnik nastavljen</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>No programme information</source>
        <translation>Ni podatkov o sporedu</translation>
    </message>
</context>
<context>
    <name>tavix::LivePreview</name>
    <message>
        <source>Live preview</source>
        <translation>Predogled v živo</translation>
    </message>
</context>
<context>
    <name>tavix::LoginScreenState</name>
    <message>
        <source>Unesi username i password.</source>
        <translation>Vnesite uporabniško ime in geslo.</translation>
    </message>
    <message>
        <source>Login accepted, but the password was not remembered. %1 Switch off &quot;Zapamti prijavu&quot; to continue.</source>
        <translation>Prijava je bila sprejeta, vendar geslo ni bilo shranjeno. %1 Za nadaljevanje izklopite »Zapomni si prijavo«.</translation>
    </message>
</context>
<context>
    <name>tavix::MpvPlayer</name>
    <message>
        <source>Video cannot be played: the video library is missing or unusable.</source>
        <translation>Videa ni mogoče predvajati: knjižnica za video manjka ali je neuporabna.</translation>
    </message>
    <message>
        <source>The stream could not be opened.</source>
        <translation>Toka ni bilo mogoče odpreti.</translation>
    </message>
    <message>
        <source>Playback broke off with an error.</source>
        <translation>Predvajanje se je prekinilo zaradi napake.</translation>
    </message>
    <message>
        <source>The stream is in a format that cannot be played.</source>
        <translation>Tok je v obliki, ki je ni mogoče predvajati.</translation>
    </message>
    <message>
        <source>The stream holds nothing that can be played.</source>
        <translation>Tok ne vsebuje ničesar, kar bi bilo mogoče predvajati.</translation>
    </message>
    <message>
        <source>This channel cannot be reached at the moment.</source>
        <translation>Ta kanal trenutno ni dosegljiv.</translation>
    </message>
    <message>
        <source>This video cannot be reached at the moment.</source>
        <translation>Ta video trenutno ni dosegljiv.</translation>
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
        <translation>TV v živo</translation>
    </message>
    <message>
        <source>Movies</source>
        <translation>Filmi</translation>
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
        <translation>Samodejni zvok</translation>
    </message>
    <message>
        <source>Audio %1</source>
        <translation>Zvok %1</translation>
    </message>
    <message>
        <source>Subtitles off</source>
        <translation>Brez podnapisov</translation>
    </message>
    <message>
        <source>Subtitle %1</source>
        <translation>Podnapis %1</translation>
    </message>
</context>
<context>
    <name>tavix::ReminderOffer</name>
    <message>
        <source>%1 starts now on %2</source>
        <translation>%1 se začne zdaj na %2</translation>
    </message>
</context>
<context>
    <name>tavix::Reminders</name>
    <message>
        <source>Starts now on %1</source>
        <translation>Začne se zdaj na %1</translation>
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
        <translation>Uporabite kode jezikov iz dveh ali treh črk, ločene z vejicami, npr. »bs, hr, sr, en«.</translation>
    </message>
</context>
<context>
    <name>tavix::SettingsScreenState</name>
    <message>
        <source>Local cache cleared: login, favourites, switches, images and playback history removed</source>
        <translation>Lokalni predpomnilnik je počiščen: odstranjeni so prijava, priljubljene, stikala, slike in zgodovina predvajanja</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Neznano</translation>
    </message>
    <message>
        <source>Unlimited</source>
        <translation>Neomejeno</translation>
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
        <translation>Stanje</translation>
    </message>
    <message>
        <source>Expires</source>
        <translation>Poteče</translation>
    </message>
    <message>
        <source>Connections allowed</source>
        <translation>Dovoljene povezave</translation>
    </message>
    <message>
        <source>Connections in use</source>
        <translation>Povezave v uporabi</translation>
    </message>
    <message>
        <source>Trial</source>
        <translation>Preizkusno obdobje</translation>
    </message>
    <message>
        <source>Created</source>
        <translation>Ustvarjeno</translation>
    </message>
    <message>
        <source>Backup saved</source>
        <translation>Varnostna kopija shranjena</translation>
    </message>
</context>
<context>
    <name>tavix::ShellScreenState</name>
    <message>
        <source>Your subscription ends today</source>
        <translation>Vaša naročnina poteče danes</translation>
    </message>
    <message numerus="yes">
        <source>Your subscription ends in %n day(s)</source>
        <translation>
            <numerusform>Vaša naročnina poteče čez %n dan</numerusform>
            <numerusform>Vaša naročnina poteče čez %n dneva</numerusform>
            <numerusform>Vaša naročnina poteče čez %n dni</numerusform>
            <numerusform>Vaša naročnina poteče čez %n dni</numerusform>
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
            <numerusform>%n ura</numerusform>
            <numerusform>%n uri</numerusform>
            <numerusform>%n ure</numerusform>
            <numerusform>%n ur</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n minute(s)</source>
        <translation>
            <numerusform>%n minuta</numerusform>
            <numerusform>%n minuti</numerusform>
            <numerusform>%n minute</numerusform>
            <numerusform>%n minut</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n second(s)</source>
        <translation>
            <numerusform>%n sekunda</numerusform>
            <numerusform>%n sekundi</numerusform>
            <numerusform>%n sekunde</numerusform>
            <numerusform>%n sekund</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 behind live</source>
        <extracomment>%1 is a span such as &quot;2 minutes 15 seconds&quot;</extracomment>
        <translation>%1 za živim programom</translation>
    </message>
</context>
</TS>
