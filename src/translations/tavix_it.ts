<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT" sourcelanguage="en">
<context>
    <name>BackButton</name>
    <message>
        <source>Back</source>
        <translation>Indietro</translation>
    </message>
</context>
<context>
    <name>Backup</name>
    <message>
        <source>The file is damaged: some of what it holds is not as a backup keeps it. Nothing was restored.</source>
        <translation>Il file è danneggiato: parte del contenuto non è come lo conserva un backup. Non è stato ripristinato nulla.</translation>
    </message>
    <message>
        <source>The backup could not be written.</source>
        <translation>Impossibile scrivere il backup.</translation>
    </message>
    <message>
        <source>The file is not a backup: it is not JSON.</source>
        <translation>Il file non è un backup: non è JSON.</translation>
    </message>
    <message>
        <source>The file is not a backup of this program.</source>
        <translation>Il file non è un backup di questo programma.</translation>
    </message>
    <message>
        <source>The backup was made by a newer version of the program. Nothing was restored.</source>
        <translation>Il backup è stato creato da una versione più recente del programma. Non è stato ripristinato nulla.</translation>
    </message>
    <message>
        <source>The file is too large for a backup (over 50 MB). Nothing was restored.</source>
        <translation>Il file è troppo grande per un backup (oltre 50 MB). Non è stato ripristinato nulla.</translation>
    </message>
    <message>
        <source>The file could not be read. Nothing was restored.</source>
        <translation>Impossibile leggere il file. Non è stato ripristinato nulla.</translation>
    </message>
    <message numerus="yes">
        <source>%n favourite(s)</source>
        <translation>
            <numerusform>%n preferito</numerusform>
            <numerusform>%n preferiti</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n list layout(s)</source>
        <translation>
            <numerusform>%n disposizione di elenco</numerusform>
            <numerusform>%n disposizioni di elenco</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n locked categories</source>
        <translation>
            <numerusform>%n categoria bloccata</numerusform>
            <numerusform>%n categorie bloccate</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n reminder(s)</source>
        <translation>
            <numerusform>%n promemoria</numerusform>
            <numerusform>%n promemoria</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n scheduled recording(s)</source>
        <translation>
            <numerusform>%n registrazione programmata</numerusform>
            <numerusform>%n registrazioni programmate</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n place(s) in films and episodes</source>
        <translation>
            <numerusform>%n punto in film ed episodi</numerusform>
            <numerusform>%n punti in film ed episodi</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n track choice(s)</source>
        <translation>
            <numerusform>%n scelta di traccia</numerusform>
            <numerusform>%n scelte di traccia</numerusform>
        </translation>
    </message>
    <message>
        <source>settings</source>
        <translation>impostazioni</translation>
    </message>
    <message>
        <source>Nothing new to restore</source>
        <translation>Niente di nuovo da ripristinare</translation>
    </message>
    <message>
        <source>Restored %1</source>
        <extracomment>%1 is a list such as &quot;12 favourites, 3 reminders, settings&quot;</extracomment>
        <translation>Ripristinati: %1</translation>
    </message>
</context>
<context>
    <name>CancelDownloadDialog</name>
    <message>
        <source>Cancel the download?</source>
        <translation>Annullare il download?</translation>
    </message>
    <message>
        <source>“%1” stops downloading and what was downloaded of it is removed.</source>
        <translation>Il download di «%1» si ferma e la parte già scaricata viene eliminata.</translation>
    </message>
    <message>
        <source>Keep downloading</source>
        <translation>Continua il download</translation>
    </message>
    <message>
        <source>Cancel download</source>
        <translation>Annulla download</translation>
    </message>
</context>
<context>
    <name>CatalogCard</name>
    <message>
        <source>Remove %1 from favorites</source>
        <translation>Rimuovi %1 dai preferiti</translation>
    </message>
    <message>
        <source>Add %1 to favorites</source>
        <translation>Aggiungi %1 ai preferiti</translation>
    </message>
    <message>
        <source>Remove favorite</source>
        <translation>Rimuovi dai preferiti</translation>
    </message>
    <message>
        <source>Add favorite</source>
        <translation>Aggiungi ai preferiti</translation>
    </message>
    <message>
        <source>Downloaded</source>
        <translation>Scaricato</translation>
    </message>
    <message>
        <source>Download %1 again</source>
        <translation>Scarica di nuovo %1</translation>
    </message>
    <message>
        <source>Download %1</source>
        <translation>Scarica %1</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Scarica</translation>
    </message>
</context>
<context>
    <name>CatalogScreen</name>
    <message>
        <source>Pretraži…</source>
        <translation>Cerca…</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Aggiorna</translation>
    </message>
    <message>
        <source>Continue watching</source>
        <translation>Continua a guardare</translation>
    </message>
    <message>
        <source>Continue from %1, %2 % seen</source>
        <translation>Continua da %1, visto il %2 %</translation>
    </message>
    <message>
        <source>Continue from %1</source>
        <translation>Continua da %1</translation>
    </message>
    <message>
        <source>Unfinished downloads from last time: %1</source>
        <translation>Download non completati dall&apos;ultima volta: %1</translation>
    </message>
    <message>
        <source>Resume downloads</source>
        <translation>Riprendi i download</translation>
    </message>
    <message>
        <source>Not now</source>
        <translation>Non ora</translation>
    </message>
    <message>
        <source>Edit categories</source>
        <translation>Modifica categorie</translation>
    </message>
    <message>
        <source>Show hidden</source>
        <translation>Mostra nascoste</translation>
    </message>
    <message>
        <source>Locked</source>
        <translation>Bloccata</translation>
    </message>
    <message>
        <source>Hidden</source>
        <translation>Nascosta</translation>
    </message>
</context>
<context>
    <name>CategoryRow</name>
    <message>
        <source>Locked</source>
        <translation>Bloccata</translation>
    </message>
    <message>
        <source>Hidden</source>
        <translation>Nascosta</translation>
    </message>
</context>
<context>
    <name>ChannelRow</name>
    <message>
        <source>Remove %1 from favorites</source>
        <translation>Rimuovi %1 dai preferiti</translation>
    </message>
    <message>
        <source>Add %1 to favorites</source>
        <translation>Aggiungi %1 ai preferiti</translation>
    </message>
    <message>
        <source>On air: %1</source>
        <translation>In onda: %1</translation>
    </message>
    <message>
        <source>On air: %1. Next at %2: %3</source>
        <translation>In onda: %1. Dopo, alle %2: %3</translation>
    </message>
    <message>
        <source>Next at %1: %2</source>
        <translation>Dopo, alle %1: %2</translation>
    </message>
    <message>
        <source>Hidden</source>
        <translation>Nascosta</translation>
    </message>
</context>
<context>
    <name>DiagnosticsScreen</name>
    <message>
        <source>Diagnostics</source>
        <translation>Diagnostica</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copia</translation>
    </message>
    <message>
        <source>Copy diagnostics</source>
        <translation>Copia la diagnostica</translation>
    </message>
    <message>
        <source>Copied to the clipboard</source>
        <translation>Copiato negli appunti</translation>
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
        <translation>Download di %1</translation>
    </message>
    <message>
        <source>Download again</source>
        <translation>Scarica di nuovo</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Scarica</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pausa</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Riprendi</translation>
    </message>
    <message>
        <source>Cancel download</source>
        <translation>Annulla download</translation>
    </message>
</context>
<context>
    <name>DownloadPanel</name>
    <message>
        <source>Download of %1</source>
        <translation>Download di %1</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pausa</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Riprendi</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Cancel download</source>
        <translation>Annulla download</translation>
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
        <translation>In attesa: l&apos;account consente un solo stream alla volta</translation>
    </message>
    <message>
        <source>Paused while a stream plays: the account allows one stream at a time. The download goes on when playback stops.</source>
        <translation>In pausa mentre è in riproduzione uno stream: l&apos;account consente un solo stream alla volta. Il download riprende quando la riproduzione termina.</translation>
    </message>
    <message>
        <source>Queued</source>
        <translation>In coda</translation>
    </message>
    <message>
        <source>Paused</source>
        <translation>In pausa</translation>
    </message>
    <message>
        <source>Downloaded</source>
        <translation>Scaricato</translation>
    </message>
    <message>
        <source>Unfinished: resume to go on</source>
        <translation>Non completato: riprendi per continuare</translation>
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
        <translation>%1 di %2</translation>
    </message>
    <message>
        <source>Film %1</source>
        <translation>Film %1</translation>
    </message>
    <message>
        <source>Episode %1</source>
        <translation>Episodio %1</translation>
    </message>
    <message>
        <source>Connection lost. Trying again in %1 s.</source>
        <translation>Connessione persa. Nuovo tentativo tra %1 s.</translation>
    </message>
</context>
<context>
    <name>Errors</name>
    <message>
        <source>The operation failed unexpectedly.</source>
        <translation>L&apos;operazione non è riuscita per un errore imprevisto.</translation>
    </message>
    <message>
        <source>The operation was cancelled.</source>
        <translation>L&apos;operazione è stata annullata.</translation>
    </message>
    <message>
        <source>The server&apos;s answer is too large to be read.</source>
        <translation>La risposta del server è troppo grande per essere letta.</translation>
    </message>
    <message>
        <source>The server&apos;s answer is not valid UTF-8 text.</source>
        <translation>La risposta del server non è un testo UTF-8 valido.</translation>
    </message>
    <message>
        <source>The server&apos;s answer is nested too deeply to be read.</source>
        <translation>La risposta del server è annidata troppo in profondità per essere letta.</translation>
    </message>
    <message>
        <source>The server&apos;s answer is empty.</source>
        <translation>La risposta del server è vuota.</translation>
    </message>
    <message>
        <source>The server&apos;s answer is not valid JSON.</source>
        <translation>La risposta del server non è un JSON valido.</translation>
    </message>
    <message>
        <source>Not signed in.</source>
        <translation>Accesso non effettuato.</translation>
    </message>
    <message>
        <source>The image cache could not be emptied.</source>
        <translation>Impossibile svuotare la cache delle immagini.</translation>
    </message>
    <message>
        <source>The preferences could not be read.</source>
        <translation>Impossibile leggere le preferenze.</translation>
    </message>
    <message>
        <source>The stored preference &quot;%1&quot; is not %2.</source>
        <translation>La preferenza salvata &quot;%1&quot; non è %2.</translation>
    </message>
    <message>
        <source>a boolean</source>
        <translation>un valore booleano</translation>
    </message>
    <message>
        <source>a text</source>
        <translation>un testo</translation>
    </message>
    <message>
        <source>a list of texts</source>
        <translation>un elenco di testi</translation>
    </message>
    <message>
        <source>The preferences could not be saved: the configuration folder cannot be written.</source>
        <translation>Impossibile salvare le preferenze: non è possibile scrivere nella cartella di configurazione.</translation>
    </message>
    <message>
        <source>The preferences could not be saved: writing to the disk failed.</source>
        <translation>Impossibile salvare le preferenze: la scrittura su disco non è riuscita.</translation>
    </message>
    <message>
        <source>the keyring is locked or refused access.</source>
        <translation>il portachiavi è bloccato o ha negato l&apos;accesso.</translation>
    </message>
    <message>
        <source>no system keyring is available.</source>
        <translation>nessun portachiavi di sistema disponibile.</translation>
    </message>
    <message>
        <source>the keyring refused to delete the entry.</source>
        <translation>il portachiavi ha rifiutato di eliminare la voce.</translation>
    </message>
    <message>
        <source>the keyring could not be reached or did not answer properly.</source>
        <translation>il portachiavi non è raggiungibile o non ha risposto correttamente.</translation>
    </message>
    <message>
        <source>The password could not be read from the system keyring</source>
        <translation>Impossibile leggere la password dal portachiavi di sistema</translation>
    </message>
    <message>
        <source>The password could not be stored in the system keyring</source>
        <translation>Impossibile salvare la password nel portachiavi di sistema</translation>
    </message>
    <message>
        <source>The password could not be removed from the system keyring</source>
        <translation>Impossibile rimuovere la password dal portachiavi di sistema</translation>
    </message>
    <message>
        <source>1 second</source>
        <translation>1 secondo</translation>
    </message>
    <message>
        <source>%1 seconds</source>
        <translation>%1 secondi</translation>
    </message>
    <message>
        <source>The server refused the connection.</source>
        <translation>Il server ha rifiutato la connessione.</translation>
    </message>
    <message>
        <source>The server closed the connection before the answer was complete.</source>
        <translation>Il server ha chiuso la connessione prima che la risposta fosse completa.</translation>
    </message>
    <message>
        <source>The server could not be found.</source>
        <translation>Impossibile trovare il server.</translation>
    </message>
    <message>
        <source>The connection to the server timed out.</source>
        <translation>Tempo scaduto per la connessione al server.</translation>
    </message>
    <message>
        <source>The request was cancelled.</source>
        <translation>La richiesta è stata annullata.</translation>
    </message>
    <message>
        <source>A secure connection to the server could not be established.</source>
        <translation>Impossibile stabilire una connessione sicura con il server.</translation>
    </message>
    <message>
        <source>No network connection is available.</source>
        <translation>Nessuna connessione di rete disponibile.</translation>
    </message>
    <message>
        <source>The server redirected the request too many times.</source>
        <translation>Il server ha reindirizzato la richiesta troppe volte.</translation>
    </message>
    <message>
        <source>The server redirected the request to an insecure address.</source>
        <translation>Il server ha reindirizzato la richiesta a un indirizzo non sicuro.</translation>
    </message>
    <message>
        <source>The network proxy failed.</source>
        <translation>Il proxy di rete non ha funzionato.</translation>
    </message>
    <message>
        <source>The server&apos;s answer could not be read.</source>
        <translation>Impossibile leggere la risposta del server.</translation>
    </message>
    <message>
        <source>The connection to the server failed (network error %1).</source>
        <translation>La connessione al server non è riuscita (errore di rete %1).</translation>
    </message>
    <message>
        <source>The server&apos;s answer is not valid US-ASCII text.</source>
        <translation>La risposta del server non è un testo US-ASCII valido.</translation>
    </message>
    <message>
        <source>The connection to the server was closed before the answer arrived.</source>
        <translation>La connessione al server è stata chiusa prima che arrivasse la risposta.</translation>
    </message>
    <message>
        <source>The connection to the server has been closed.</source>
        <translation>La connessione al server è stata chiusa.</translation>
    </message>
    <message>
        <source>The server did not answer within %1.</source>
        <translation>Il server non ha risposto entro %1.</translation>
    </message>
    <message>
        <source>The server&apos;s answer is too large (over %1 MB).</source>
        <translation>La risposta del server è troppo grande (oltre %1 MB).</translation>
    </message>
    <message>
        <source>Server je vratio grešku %1.</source>
        <translation>Il server ha restituito l&apos;errore %1.</translation>
    </message>
    <message>
        <source>Odgovor servera nije ispravan.</source>
        <translation>La risposta del server non è valida.</translation>
    </message>
    <message>
        <source>Username ili password nisu ispravni.</source>
        <translation>Nome utente o password non corretti.</translation>
    </message>
    <message>
        <source>Učitavanje nije uspjelo (%1).</source>
        <translation>Caricamento non riuscito (%1).</translation>
    </message>
    <message>
        <source>Loading failed (%1).</source>
        <translation>Caricamento non riuscito (%1).</translation>
    </message>
    <message>
        <source>The playback history could not be read.</source>
        <translation>Impossibile leggere la cronologia di riproduzione.</translation>
    </message>
    <message>
        <source>The playback history could not be saved.</source>
        <translation>Impossibile salvare la cronologia di riproduzione.</translation>
    </message>
    <message>
        <source>The playback history could not be cleared.</source>
        <translation>Impossibile cancellare la cronologia di riproduzione.</translation>
    </message>
    <message>
        <source>The playback history could not be opened.</source>
        <translation>Impossibile aprire la cronologia di riproduzione.</translation>
    </message>
    <message>
        <source>The kept programme guide is damaged.</source>
        <translation>La guida TV salvata è danneggiata.</translation>
    </message>
    <message>
        <source>The file is not a kept programme guide.</source>
        <translation>Il file non è una guida TV salvata.</translation>
    </message>
    <message>
        <source>The kept programme guide is from another version of the program.</source>
        <translation>La guida TV salvata proviene da un&apos;altra versione del programma.</translation>
    </message>
    <message>
        <source>The programme guide could not be kept on disk.</source>
        <translation>Non è stato possibile salvare la guida TV sul disco.</translation>
    </message>
    <message>
        <source>There is no kept programme guide.</source>
        <translation>Non c&apos;è nessuna guida TV salvata.</translation>
    </message>
    <message>
        <source>The answer is not a programme guide.</source>
        <translation>La risposta non è una guida TV.</translation>
    </message>
    <message>
        <source>The programme guide ended early (line %1).</source>
        <translation>La guida TV è terminata prima del previsto (riga %1).</translation>
    </message>
    <message>
        <source>The programme guide is damaged at line %1.</source>
        <translation>La guida TV è danneggiata alla riga %1.</translation>
    </message>
    <message>
        <source>The programme guide&apos;s compressed data is damaged.</source>
        <translation>I dati compressi della guida TV sono danneggiati.</translation>
    </message>
    <message>
        <source>The programme guide ended early.</source>
        <translation>La guida TV è terminata prima del previsto.</translation>
    </message>
    <message>
        <source>The programme guide is larger than %1 MB; only its first %1 MB were read.</source>
        <translation>La guida TV supera %1 MB; ne sono stati letti solo i primi %1 MB.</translation>
    </message>
    <message>
        <source>The server sent nothing of the programme guide for %1.</source>
        <translation>Il server non ha inviato nulla della guida TV per %1.</translation>
    </message>
    <message>
        <source>The programme guide did not arrive within %1.</source>
        <translation>La guida TV non è arrivata entro %1.</translation>
    </message>
    <message>
        <source>The server answered the programme guide request with error %1.</source>
        <translation>Il server ha risposto alla richiesta della guida TV con l&apos;errore %1.</translation>
    </message>
    <message>
        <source>The programme guide fetched earlier is still used.</source>
        <translation>Si continua a usare la guida TV scaricata in precedenza.</translation>
    </message>
    <message>
        <source>The kept programme guides could not be removed.</source>
        <translation>Non è stato possibile rimuovere le guide TV salvate.</translation>
    </message>
    <message>
        <source>The download could not be written to the disk (it may be full). It has stopped; what was downloaded is kept.</source>
        <translation>Non è stato possibile scrivere il download sul disco (potrebbe essere pieno). Si è fermato; la parte scaricata viene conservata.</translation>
    </message>
    <message>
        <source>The server stopped sending the download.</source>
        <translation>Il server ha smesso di inviare il download.</translation>
    </message>
    <message>
        <source>The server answered the download with error %1.</source>
        <translation>Il server ha risposto al download con l&apos;errore %1.</translation>
    </message>
    <message>
        <source>The server sent more of the download than it announced.</source>
        <translation>Il server ha inviato più di quanto aveva annunciato.</translation>
    </message>
    <message>
        <source>The server closed the connection before the download was complete.</source>
        <translation>Il server ha chiuso la connessione prima che il download fosse completo.</translation>
    </message>
    <message>
        <source>The finished download could not be given its name; it is kept as a .part file.</source>
        <translation>Non è stato possibile rinominare il download completato; resta come file .part.</translation>
    </message>
    <message>
        <source>Too many wrong PINs. Try again in %1 s.</source>
        <translation>Troppi PIN errati. Riprova tra %1 s.</translation>
    </message>
    <message>
        <source>The two PINs differ.</source>
        <translation>I due PIN non coincidono.</translation>
    </message>
    <message>
        <source>Wrong PIN.</source>
        <translation>PIN errato.</translation>
    </message>
    <message>
        <source>No PIN is set.</source>
        <translation>Nessun PIN impostato.</translation>
    </message>
    <message>
        <source>The PIN could not be saved.</source>
        <translation>Impossibile salvare il PIN.</translation>
    </message>
    <message>
        <source>A PIN is already set.</source>
        <translation>Un PIN è già impostato.</translation>
    </message>
    <message>
        <source>The PIN must be 4 to 8 digits.</source>
        <translation>Il PIN deve avere da 4 a 8 cifre.</translation>
    </message>
    <message>
        <source>The PIN could not be removed.</source>
        <translation>Impossibile rimuovere il PIN.</translation>
    </message>
    <message>
        <source>Your subscription has expired.</source>
        <translation>Il tuo abbonamento è scaduto.</translation>
    </message>
    <message>
        <source>Your subscription expired on %1.</source>
        <translation>Il tuo abbonamento è scaduto il %1.</translation>
    </message>
</context>
<context>
    <name>GuideGrid</name>
    <message>
        <source>Programme guide</source>
        <translation>Guida ai programmi</translation>
    </message>
    <message>
        <source>Updating guide…</source>
        <translation>Aggiornamento della guida…</translation>
    </message>
    <message>
        <source>Previous day</source>
        <translation>Giorno precedente</translation>
    </message>
    <message>
        <source>Now</source>
        <translation>Adesso</translation>
    </message>
    <message>
        <source>Next day</source>
        <translation>Giorno successivo</translation>
    </message>
    <message>
        <source>Loading guide…</source>
        <translation>Caricamento della guida…</translation>
    </message>
    <message>
        <source>The programme guide has not been loaded.</source>
        <translation>La guida ai programmi non è stata caricata.</translation>
    </message>
    <message>
        <source>%1 MB received, %2 programmes read</source>
        <translation>%1 MB ricevuti, %2 programmi letti</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Riprova</translation>
    </message>
    <message>
        <source>On air: Enter plays the channel</source>
        <translation>In onda: Invio riproduce il canale</translation>
    </message>
    <message>
        <source>Enter plays it from the archive</source>
        <translation>Invio lo riproduce dall&apos;archivio</translation>
    </message>
    <message>
        <source>Enter sets a reminder</source>
        <translation>Invio imposta un promemoria</translation>
    </message>
    <message>
        <source>Reminder set: Enter removes it</source>
        <translation>Promemoria impostato: Invio lo rimuove</translation>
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
        <translation>Mostra</translation>
    </message>
    <message>
        <source>Hide</source>
        <translation>Nascondi</translation>
    </message>
    <message>
        <source>Move up</source>
        <translation>Sposta su</translation>
    </message>
    <message>
        <source>Move down</source>
        <translation>Sposta giù</translation>
    </message>
</context>
<context>
    <name>LayoutMenu</name>
    <message>
        <source>Show</source>
        <translation>Mostra</translation>
    </message>
    <message>
        <source>Hide</source>
        <translation>Nascondi</translation>
    </message>
    <message>
        <source>Move up</source>
        <translation>Sposta su</translation>
    </message>
    <message>
        <source>Move down</source>
        <translation>Sposta giù</translation>
    </message>
</context>
<context>
    <name>ListState</name>
    <message>
        <source>Loading</source>
        <translation>Caricamento</translation>
    </message>
</context>
<context>
    <name>LiveTvScreen</name>
    <message>
        <source>Search countries / categories</source>
        <translation>Cerca paesi / categorie</translation>
    </message>
    <message>
        <source>Categories</source>
        <translation>Categorie</translation>
    </message>
    <message>
        <source>Search live channels</source>
        <translation>Cerca canali in diretta</translation>
    </message>
    <message>
        <source>No favorite channels yet</source>
        <translation>Ancora nessun canale preferito</translation>
    </message>
    <message>
        <source>No channels found</source>
        <translation>Nessun canale trovato</translation>
    </message>
    <message>
        <source>Channels</source>
        <translation>Canali</translation>
    </message>
    <message>
        <source>Guide</source>
        <translation>Guida</translation>
    </message>
    <message>
        <source>Edit categories</source>
        <translation>Modifica categorie</translation>
    </message>
    <message>
        <source>Show hidden</source>
        <translation>Mostra nascoste</translation>
    </message>
</context>
<context>
    <name>LoginScreen</name>
    <message>
        <source>Dobrodošli</source>
        <translation>Benvenuto</translation>
    </message>
    <message>
        <source>Prijavi se na TAVIX IPTV</source>
        <translation>Accedi a TAVIX IPTV</translation>
    </message>
    <message>
        <source>Username</source>
        <translation>Nome utente</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>Show password</source>
        <translation>Mostra password</translation>
    </message>
    <message>
        <source>Hide password</source>
        <translation>Nascondi password</translation>
    </message>
    <message>
        <source>Zapamti prijavu</source>
        <translation>Ricorda l&apos;accesso</translation>
    </message>
    <message>
        <source>Prijava…</source>
        <translation>Accesso in corso…</translation>
    </message>
    <message>
        <source>PRIJAVI SE</source>
        <translation>ACCEDI</translation>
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
        <translation>Controllo parentale</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Chiudi</translation>
    </message>
    <message>
        <source>Set a PIN of 4 to 8 digits. Adult categories are locked as soon as it exists.</source>
        <translation>Imposta un PIN di 4-8 cifre. Le categorie per adulti vengono bloccate non appena esiste.</translation>
    </message>
    <message>
        <source>Unlocked until the program closes. Locked categories show nothing until the PIN is entered.</source>
        <translation>Sbloccato fino alla chiusura del programma. Le categorie bloccate non mostrano nulla finché non si inserisce il PIN.</translation>
    </message>
    <message>
        <source>Enter the PIN to change the locks, change the PIN or remove it.</source>
        <translation>Inserisci il PIN per modificare i blocchi, cambiare il PIN o rimuoverlo.</translation>
    </message>
    <message>
        <source>Current PIN</source>
        <translation>PIN attuale</translation>
    </message>
    <message>
        <source>New PIN</source>
        <translation>Nuovo PIN</translation>
    </message>
    <message>
        <source>PIN</source>
        <translation>PIN</translation>
    </message>
    <message>
        <source>Repeat PIN</source>
        <translation>Ripeti PIN</translation>
    </message>
    <message>
        <source>Set PIN</source>
        <translation>Imposta PIN</translation>
    </message>
    <message>
        <source>Unlock</source>
        <translation>Sblocca</translation>
    </message>
    <message>
        <source>Change PIN</source>
        <translation>Cambia PIN</translation>
    </message>
    <message>
        <source>Remove PIN</source>
        <translation>Rimuovi PIN</translation>
    </message>
    <message>
        <source>Categories</source>
        <translation>Categorie</translation>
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
        <translation>Inserisci il PIN</translation>
    </message>
    <message>
        <source>“%1” is locked. Enter the parental PIN to show it.</source>
        <translation>“%1” è bloccata. Inserisci il PIN parentale per mostrarla.</translation>
    </message>
    <message>
        <source>PIN</source>
        <translation>PIN</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Unlock</source>
        <translation>Sblocca</translation>
    </message>
</context>
<context>
    <name>Player</name>
    <message>
        <source>Playing video</source>
        <translation>Riproduzione video</translation>
    </message>
    <message>
        <source>Live TV</source>
        <translation>TV in diretta</translation>
    </message>
    <message>
        <source>TAVIX</source>
        <translation>TAVIX</translation>
    </message>
    <message>
        <source>Episode</source>
        <translation>Episodio</translation>
    </message>
    <message>
        <source>Provider subtitle</source>
        <translation>Sottotitolo del fornitore</translation>
    </message>
</context>
<context>
    <name>PlayerScreen</name>
    <message>
        <source>Audio tracks</source>
        <translation>Tracce audio</translation>
    </message>
    <message>
        <source>Subtitles</source>
        <translation>Sottotitoli</translation>
    </message>
    <message>
        <source>UŽIVO</source>
        <translation>IN DIRETTA</translation>
    </message>
    <message>
        <source>Time %1</source>
        <translation>Ora %1</translation>
    </message>
    <message>
        <source>Resumed from %1</source>
        <translation>Ripreso da %1</translation>
    </message>
    <message>
        <source>Start over</source>
        <translation>Dall&apos;inizio</translation>
    </message>
    <message>
        <source>HH:mm</source>
        <translation>HH:mm</translation>
    </message>
    <message>
        <source>Stop recording</source>
        <translation>Interrompi registrazione</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Registra</translation>
    </message>
    <message>
        <source>Recording %1</source>
        <translation>Registrazione %1</translation>
    </message>
    <message>
        <source>Stop the recording?</source>
        <translation>Interrompere la registrazione?</translation>
    </message>
</context>
<context>
    <name>PreviewPanel</name>
    <message>
        <source>Select a channel for preview</source>
        <translation>Seleziona un canale per l&apos;anteprima</translation>
    </message>
    <message>
        <source>Double-click player for full screen</source>
        <translation>Fai doppio clic sul video per lo schermo intero</translation>
    </message>
    <message>
        <source>Full screen</source>
        <translation>Schermo intero</translation>
    </message>
    <message>
        <source>Electronic Program Guide</source>
        <translation>Guida ai programmi</translation>
    </message>
    <message>
        <source>Catch-up</source>
        <translation>Rivedi</translation>
    </message>
    <message>
        <source>No EPG supplied by provider</source>
        <translation>Il fornitore non fornisce la guida ai programmi</translation>
    </message>
    <message>
        <source>Play catch-up: %1</source>
        <translation>Rivedi: %1</translation>
    </message>
    <message>
        <source>Play catch-up</source>
        <translation>Rivedi</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Riproduci</translation>
    </message>
    <message>
        <source>On air</source>
        <translation>In onda</translation>
    </message>
    <message>
        <source>Not yet available</source>
        <translation>Non ancora disponibile</translation>
    </message>
    <message>
        <source>Start over</source>
        <translation>Dall&apos;inizio</translation>
    </message>
    <message>
        <source>Stop recording (%1)</source>
        <translation>Interrompi registrazione (%1)</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Registra</translation>
    </message>
    <message>
        <source>Cancel the recording of %1</source>
        <translation>Annulla la registrazione di %1</translation>
    </message>
    <message>
        <source>Record %1</source>
        <translation>Registra %1</translation>
    </message>
    <message>
        <source>Cancel recording</source>
        <translation>Annulla registrazione</translation>
    </message>
    <message>
        <source>Stop the recording?</source>
        <translation>Interrompere la registrazione?</translation>
    </message>
</context>
<context>
    <name>ReconnectOverlay</name>
    <message>
        <source>Reconnecting…</source>
        <translation>Riconnessione in corso…</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Riprova</translation>
    </message>
</context>
<context>
    <name>Recorder</name>
    <message>
        <source>The recordings folder cannot be written. Choose another one in Settings.</source>
        <translation>Impossibile scrivere nella cartella delle registrazioni. Scegline un&apos;altra nelle Impostazioni.</translation>
    </message>
    <message>
        <source>The disk is full: the recording stopped. What was recorded is kept.</source>
        <translation>Il disco è pieno: la registrazione si è interrotta. Quanto registrato è conservato.</translation>
    </message>
    <message>
        <source>The recording could not be written and stopped. What was recorded is kept.</source>
        <translation>Impossibile scrivere la registrazione, che si è interrotta. Quanto registrato è conservato.</translation>
    </message>
</context>
<context>
    <name>RecordingsScreen</name>
    <message>
        <source>Recordings</source>
        <translation>Registrazioni</translation>
    </message>
    <message>
        <source>Play %1</source>
        <translation>Riproduci %1</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Riproduci</translation>
    </message>
    <message>
        <source>Show in folder</source>
        <translation>Mostra nella cartella</translation>
    </message>
    <message>
        <source>Delete %1</source>
        <translation>Elimina %1</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Elimina</translation>
    </message>
    <message>
        <source>No recordings yet. Record a live channel with the Record button in the player.</source>
        <translation>Ancora nessuna registrazione. Registra un canale in diretta con il pulsante Registra nel lettore.</translation>
    </message>
    <message>
        <source>Delete %1?</source>
        <translation>Eliminare %1?</translation>
    </message>
</context>
<context>
    <name>SearchPopup</name>
    <message>
        <source>Search</source>
        <translation>Cerca</translation>
    </message>
    <message>
        <source>Channels, films and series show here once they have loaded.</source>
        <translation>Canali, film e serie appaiono qui una volta caricati.</translation>
    </message>
    <message>
        <source>Type a name to search every channel, film and series.</source>
        <translation>Digita un nome per cercare tra tutti i canali, i film e le serie.</translation>
    </message>
    <message>
        <source>Nothing found.</source>
        <translation>Nessun risultato.</translation>
    </message>
    <message>
        <source>Search results</source>
        <translation>Risultati della ricerca</translation>
    </message>
    <message>
        <source>Results: %1</source>
        <translation>Risultati: %1</translation>
    </message>
    <message>
        <source>%1, %2 of %3</source>
        <translation>%1, %2 di %3</translation>
    </message>
    <message>
        <source>Programmes</source>
        <translation>Programmi</translation>
    </message>
    <message>
        <source>Search channels, programmes, films and series</source>
        <translation>Cerca canali, programmi, film e serie</translation>
    </message>
</context>
<context>
    <name>SeriesDetailsScreen</name>
    <message>
        <source>No episodes supplied by provider.</source>
        <translation>Il fornitore non fornisce episodi.</translation>
    </message>
    <message>
        <source>Expanded</source>
        <translation>Espanso</translation>
    </message>
    <message>
        <source>Collapsed</source>
        <translation>Compresso</translation>
    </message>
    <message>
        <source>Watched</source>
        <translation>Visto</translation>
    </message>
    <message>
        <source>Partly watched, %1 %</source>
        <translation>Visto in parte, %1 %</translation>
    </message>
    <message>
        <source>Download %1 again</source>
        <translation>Scarica di nuovo %1</translation>
    </message>
    <message>
        <source>Download %1</source>
        <translation>Scarica %1</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>Autoplay preview</source>
        <translation>Anteprima automatica</translation>
    </message>
    <message>
        <source>Start the small player when a channel is selected</source>
        <translation>Avvia il mini lettore quando si seleziona un canale</translation>
    </message>
    <message>
        <source>Resume playback</source>
        <translation>Riprendi la riproduzione</translation>
    </message>
    <message>
        <source>Continue movies and episodes from the last position</source>
        <translation>Riprendi film ed episodi dall&apos;ultima posizione</translation>
    </message>
    <message>
        <source>Hardware decoding</source>
        <translation>Decodifica hardware</translation>
    </message>
    <message>
        <source>Use GPU acceleration when supported</source>
        <translation>Usa l&apos;accelerazione GPU quando è supportata</translation>
    </message>
    <message>
        <source>Provider subtitles</source>
        <translation>Sottotitoli del fornitore</translation>
    </message>
    <message>
        <source>Automatically load subtitles supplied by TAVIX</source>
        <translation>Carica automaticamente i sottotitoli forniti da TAVIX</translation>
    </message>
    <message>
        <source>Show clock in player</source>
        <translation>Mostra l&apos;orologio nel lettore</translation>
    </message>
    <message>
        <source>Display current time during playback</source>
        <translation>Mostra l&apos;ora attuale durante la riproduzione</translation>
    </message>
</context>
<context>
    <name>SettingsScreen</name>
    <message>
        <source>Provider</source>
        <translation>Fornitore</translation>
    </message>
    <message>
        <source>TAVIX IPTV</source>
        <translation>TAVIX IPTV</translation>
    </message>
    <message>
        <source>Preferred subtitle language</source>
        <translation>Lingua preferita dei sottotitoli</translation>
    </message>
    <message>
        <source>Parental control</source>
        <translation>Controllo parentale</translation>
    </message>
    <message>
        <source>PIN protection for adult categories</source>
        <translation>Protezione con PIN per le categorie per adulti</translation>
    </message>
    <message>
        <source>Clear local cache</source>
        <translation>Svuota la cache locale</translation>
    </message>
    <message>
        <source>EPG, images and playback history</source>
        <translation>Guida TV, immagini e cronologia di riproduzione</translation>
    </message>
    <message>
        <source>Diagnostics</source>
        <translation>Diagnostica</translation>
    </message>
    <message>
        <source>Connection, codecs and app information</source>
        <translation>Connessione, codec e informazioni sull&apos;app</translation>
    </message>
    <message>
        <source>Clear local cache?</source>
        <translation>Svuotare la cache locale?</translation>
    </message>
    <message>
        <source>This removes the remembered login, your favourites, the settings switches, the stored images and the playback history. The interface language is kept.</source>
        <translation>Verranno rimossi l&apos;accesso memorizzato, i preferiti, gli interruttori delle impostazioni, le immagini salvate e la cronologia di riproduzione. La lingua dell&apos;interfaccia resta invariata.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Svuota</translation>
    </message>
    <message>
        <source>Time-shift buffer</source>
        <translation>Buffer di timeshift</translation>
    </message>
    <message>
        <source>Disk space kept for pausing and rewinding live TV, in MB</source>
        <translation>Spazio su disco per mettere in pausa e riavvolgere la TV in diretta, in MB</translation>
    </message>
    <message>
        <source>%1 MB</source>
        <translation>%1 MB</translation>
    </message>
    <message>
        <source>Guide time offset</source>
        <translation>Scostamento orario della guida</translation>
    </message>
    <message>
        <source>Moves every guide time by whole hours, for a provider whose guide is off</source>
        <translation>Sposta ogni orario della guida di ore intere, per un fornitore con orari sbagliati</translation>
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
        <translation>Cartella delle registrazioni</translation>
    </message>
    <message>
        <source>Change…</source>
        <translation>Cambia…</translation>
    </message>
    <message>
        <source>Change the recordings folder</source>
        <translation>Cambia la cartella delle registrazioni</translation>
    </message>
    <message>
        <source>Language codes in order, such as &quot;bs, hr, sr, en&quot;; empty for the file&apos;s own choice</source>
        <translation>Codici di lingua in ordine, ad esempio «bs, hr, sr, en»; vuoto per la scelta del file</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Automatico</translation>
    </message>
    <message>
        <source>Preferred audio language</source>
        <translation>Lingua audio preferita</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Back up</source>
        <translation>Backup</translation>
    </message>
    <message>
        <source>Save favourites, layouts, reminders, history and settings to a file</source>
        <translation>Salva preferiti, disposizioni, promemoria, cronologia e impostazioni in un file</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Ripristina</translation>
    </message>
    <message>
        <source>Add what a backup file holds to this profile</source>
        <translation>Aggiungi a questo profilo il contenuto di un file di backup</translation>
    </message>
    <message>
        <source>Backups (*.json)</source>
        <translation>Backup (*.json)</translation>
    </message>
</context>
<context>
    <name>ShellScreen</name>
    <message>
        <source>Search</source>
        <translation>Cerca</translation>
    </message>
    <message>
        <source>Search (Ctrl+K)</source>
        <translation>Cerca (Ctrl+K)</translation>
    </message>
    <message>
        <source>Watch</source>
        <translation>Guarda</translation>
    </message>
    <message>
        <source>Dismiss</source>
        <translation>Ignora</translation>
    </message>
    <message>
        <source>Recordings</source>
        <translation>Registrazioni</translation>
    </message>
    <message>
        <source>Record %1 now?</source>
        <translation>Registrare %1 ora?</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Registra</translation>
    </message>
    <message>
        <source>Keep watching</source>
        <translation>Continua a guardare</translation>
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
        <translation>TV in diretta</translation>
    </message>
    <message>
        <source>Movies</source>
        <translation>Film</translation>
    </message>
    <message>
        <source>Series</source>
        <translation>Serie</translation>
    </message>
    <message>
        <source>Favorites</source>
        <translation>Preferiti</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Impostazioni</translation>
    </message>
    <message>
        <source>Log out</source>
        <translation>Esci</translation>
    </message>
    <message>
        <source>TAVIX IPTV account</source>
        <translation>Account TAVIX IPTV</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Lingua</translation>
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
        <translation>Pausa</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Riproduci</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Posizione</translation>
    </message>
    <message>
        <source>Unmute</source>
        <translation>Riattiva l&apos;audio</translation>
    </message>
    <message>
        <source>Mute</source>
        <translation>Disattiva l&apos;audio</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Volume</translation>
    </message>
    <message>
        <source>Exit full screen</source>
        <translation>Esci da schermo intero</translation>
    </message>
    <message>
        <source>Full screen</source>
        <translation>Schermo intero</translation>
    </message>
    <message>
        <source>Paused %1</source>
        <translation>In pausa %1</translation>
    </message>
    <message>
        <source>Paused, %1</source>
        <translation>In pausa, %1</translation>
    </message>
    <message>
        <source>Live</source>
        <translation>Diretta</translation>
    </message>
</context>
<context>
    <name>tavix::CatalogItemModel</name>
    <message>
        <source>Bez naziva</source>
        <translation>Senza titolo</translation>
    </message>
</context>
<context>
    <name>tavix::CategoryChipModel</name>
    <message>
        <source>Sve</source>
        <translation>Tutti</translation>
    </message>
    <message>
        <source>Kategorija</source>
        <translation>Categoria</translation>
    </message>
</context>
<context>
    <name>tavix::CategoryModel</name>
    <message>
        <source>All channels</source>
        <translation>Tutti i canali</translation>
    </message>
    <message>
        <source>Favorites</source>
        <translation>Preferiti</translation>
    </message>
    <message>
        <source>Country</source>
        <translation>Paese</translation>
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
        <translation>Canale</translation>
    </message>
</context>
<context>
    <name>tavix::ChannelZapper</name>
    <message>
        <source>Now: %1</source>
        <translation>Ora: %1</translation>
    </message>
    <message>
        <source>%1 next: %2</source>
        <translation>Alle %1: %2</translation>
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
        <translation>Sconosciuto</translation>
    </message>
    <message>
        <source>Panel</source>
        <translation>Pannello</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Indirizzo</translation>
    </message>
    <message>
        <source>Time zone</source>
        <translation>Fuso orario</translation>
    </message>
    <message>
        <source>Same as this computer&apos;s</source>
        <translation>Uguale a quello di questo computer</translation>
    </message>
    <message numerus="yes">
        <source>%n second(s) ahead of this computer&apos;s</source>
        <translation>
            <numerusform>%n secondo avanti rispetto a questo computer</numerusform>
            <numerusform>%n secondi avanti rispetto a questo computer</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n second(s) behind this computer&apos;s</source>
        <translation>
            <numerusform>%n secondo indietro rispetto a questo computer</numerusform>
            <numerusform>%n secondi indietro rispetto a questo computer</numerusform>
        </translation>
    </message>
    <message>
        <source>Panel clock</source>
        <translation>Orologio del pannello</translation>
    </message>
    <message>
        <source>Last request&apos;s round trip</source>
        <translation>Durata dell&apos;ultima richiesta</translation>
    </message>
    <message>
        <source>%1 ms</source>
        <translation>%1 ms</translation>
    </message>
    <message>
        <source>Connections</source>
        <translation>Connessioni</translation>
    </message>
    <message>
        <source>%1 in use of %2 allowed</source>
        <translation>%1 in uso su %2 consentite</translation>
    </message>
    <message>
        <source>Playing now</source>
        <translation>In riproduzione</translation>
    </message>
    <message>
        <source>Stream</source>
        <translation>Flusso</translation>
    </message>
    <message>
        <source>Nothing plays</source>
        <translation>Nessuna riproduzione</translation>
    </message>
    <message>
        <source>Container</source>
        <translation>Contenitore</translation>
    </message>
    <message>
        <source>Video codec</source>
        <translation>Codec video</translation>
    </message>
    <message>
        <source>Audio codec</source>
        <translation>Codec audio</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>Risoluzione</translation>
    </message>
    <message>
        <source>%1 kbit/s</source>
        <translation>%1 kbit/s</translation>
    </message>
    <message>
        <source>Video bitrate</source>
        <translation>Bitrate video</translation>
    </message>
    <message>
        <source>Audio bitrate</source>
        <translation>Bitrate audio</translation>
    </message>
    <message>
        <source>Hardware decoding</source>
        <translation>Decodifica hardware</translation>
    </message>
    <message>
        <source>Not in use</source>
        <translation>Non in uso</translation>
    </message>
    <message>
        <source>In use (%1)</source>
        <translation>In uso (%1)</translation>
    </message>
    <message>
        <source>Dropped frames</source>
        <translation>Fotogrammi persi</translation>
    </message>
    <message>
        <source>%1 by the output, %2 by the decoder</source>
        <translation>%1 dall&apos;uscita, %2 dal decoder</translation>
    </message>
    <message>
        <source>Program</source>
        <translation>Programma</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Versione</translation>
    </message>
    <message>
        <source>Qt</source>
        <translation>Qt</translation>
    </message>
    <message>
        <source>client API %1</source>
        <translation>API client %1</translation>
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
        <translation>%1, %2, in onda</translation>
    </message>
    <message>
        <source>%1, %2, reminder set</source>
        <translation>%1, %2, promemoria impostato</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>No programme information</source>
        <translation>Nessuna informazione sul programma</translation>
    </message>
</context>
<context>
    <name>tavix::LivePreview</name>
    <message>
        <source>Live preview</source>
        <translation>Anteprima in diretta</translation>
    </message>
</context>
<context>
    <name>tavix::LoginScreenState</name>
    <message>
        <source>Unesi username i password.</source>
        <translation>Inserisci nome utente e password.</translation>
    </message>
    <message>
        <source>Login accepted, but the password was not remembered. %1 Switch off &quot;Zapamti prijavu&quot; to continue.</source>
        <translation>Accesso riuscito, ma la password non è stata memorizzata. %1 Disattiva &quot;Ricorda l&apos;accesso&quot; per continuare.</translation>
    </message>
</context>
<context>
    <name>tavix::MpvPlayer</name>
    <message>
        <source>Video cannot be played: the video library is missing or unusable.</source>
        <translation>Impossibile riprodurre il video: la libreria video manca o non è utilizzabile.</translation>
    </message>
    <message>
        <source>The stream could not be opened.</source>
        <translation>Impossibile aprire il flusso.</translation>
    </message>
    <message>
        <source>Playback broke off with an error.</source>
        <translation>La riproduzione si è interrotta per un errore.</translation>
    </message>
    <message>
        <source>The stream is in a format that cannot be played.</source>
        <translation>Il flusso è in un formato che non può essere riprodotto.</translation>
    </message>
    <message>
        <source>The stream holds nothing that can be played.</source>
        <translation>Il flusso non contiene nulla che possa essere riprodotto.</translation>
    </message>
    <message>
        <source>This channel cannot be reached at the moment.</source>
        <translation>Questo canale al momento non è raggiungibile.</translation>
    </message>
    <message>
        <source>This video cannot be reached at the moment.</source>
        <translation>Questo video al momento non è raggiungibile.</translation>
    </message>
</context>
<context>
    <name>tavix::ParentalControlModel</name>
    <message>
        <source>Category</source>
        <translation>Categoria</translation>
    </message>
    <message>
        <source>Live TV</source>
        <translation>TV in diretta</translation>
    </message>
    <message>
        <source>Movies</source>
        <translation>Film</translation>
    </message>
    <message>
        <source>Series</source>
        <translation>Serie</translation>
    </message>
</context>
<context>
    <name>tavix::PlayerScreenState</name>
    <message>
        <source>Auto audio</source>
        <translation>Audio automatico</translation>
    </message>
    <message>
        <source>Audio %1</source>
        <translation>Audio %1</translation>
    </message>
    <message>
        <source>Subtitles off</source>
        <translation>Sottotitoli disattivati</translation>
    </message>
    <message>
        <source>Subtitle %1</source>
        <translation>Sottotitolo %1</translation>
    </message>
</context>
<context>
    <name>tavix::ReminderOffer</name>
    <message>
        <source>%1 starts now on %2</source>
        <translation>%1 inizia ora su %2</translation>
    </message>
</context>
<context>
    <name>tavix::Reminders</name>
    <message>
        <source>Starts now on %1</source>
        <translation>Inizia ora su %1</translation>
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
        <translation>Serie</translation>
    </message>
</context>
<context>
    <name>tavix::SeriesRowModel</name>
    <message>
        <source>Episode %1</source>
        <translation>Episodio %1</translation>
    </message>
    <message>
        <source>Season %1</source>
        <translation>Stagione %1</translation>
    </message>
</context>
<context>
    <name>tavix::Settings</name>
    <message>
        <source>Use language codes of two or three letters separated by commas, such as &quot;bs, hr, sr, en&quot;.</source>
        <translation>Usa codici di lingua di due o tre lettere separati da virgole, ad esempio «bs, hr, sr, en».</translation>
    </message>
</context>
<context>
    <name>tavix::SettingsScreenState</name>
    <message>
        <source>Local cache cleared: login, favourites, switches, images and playback history removed</source>
        <translation>Cache locale svuotata: rimossi accesso, preferiti, interruttori, immagini e cronologia di riproduzione</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Sconosciuto</translation>
    </message>
    <message>
        <source>Unlimited</source>
        <translation>Illimitato</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Sì</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Stato</translation>
    </message>
    <message>
        <source>Expires</source>
        <translation>Scade</translation>
    </message>
    <message>
        <source>Connections allowed</source>
        <translation>Connessioni consentite</translation>
    </message>
    <message>
        <source>Connections in use</source>
        <translation>Connessioni in uso</translation>
    </message>
    <message>
        <source>Trial</source>
        <translation>Prova</translation>
    </message>
    <message>
        <source>Created</source>
        <translation>Creato</translation>
    </message>
    <message>
        <source>Backup saved</source>
        <translation>Backup salvato</translation>
    </message>
</context>
<context>
    <name>tavix::ShellScreenState</name>
    <message>
        <source>Your subscription ends today</source>
        <translation>Il tuo abbonamento scade oggi</translation>
    </message>
    <message numerus="yes">
        <source>Your subscription ends in %n day(s)</source>
        <translation>
            <numerusform>Il tuo abbonamento scade tra %n giorno</numerusform>
            <numerusform>Il tuo abbonamento scade tra %n giorni</numerusform>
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
            <numerusform>%n ora</numerusform>
            <numerusform>%n ore</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n minute(s)</source>
        <translation>
            <numerusform>%n minuto</numerusform>
            <numerusform>%n minuti</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n second(s)</source>
        <translation>
            <numerusform>%n secondo</numerusform>
            <numerusform>%n secondi</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 behind live</source>
        <extracomment>%1 is a span such as &quot;2 minutes 15 seconds&quot;</extracomment>
        <translation>%1 indietro rispetto alla diretta</translation>
    </message>
</context>
</TS>
