<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="en">
<context>
    <name>BackButton</name>
    <message>
        <source>Back</source>
        <translation>Back</translation>
    </message>
</context>
<context>
    <name>Backup</name>
    <message>
        <source>The file is damaged: some of what it holds is not as a backup keeps it. Nothing was restored.</source>
        <translation>The file is damaged: some of what it holds is not as a backup keeps it. Nothing was restored.</translation>
    </message>
    <message>
        <source>The backup could not be written.</source>
        <translation>The backup could not be written.</translation>
    </message>
    <message>
        <source>The file is not a backup: it is not JSON.</source>
        <translation>The file is not a backup: it is not JSON.</translation>
    </message>
    <message>
        <source>The file is not a backup of this program.</source>
        <translation>The file is not a backup of this program.</translation>
    </message>
    <message>
        <source>The backup was made by a newer version of the program. Nothing was restored.</source>
        <translation>The backup was made by a newer version of the program. Nothing was restored.</translation>
    </message>
    <message>
        <source>The file is too large for a backup (over 50 MB). Nothing was restored.</source>
        <translation>The file is too large for a backup (over 50 MB). Nothing was restored.</translation>
    </message>
    <message>
        <source>The file could not be read. Nothing was restored.</source>
        <translation>The file could not be read. Nothing was restored.</translation>
    </message>
    <message numerus="yes">
        <source>%n favourite(s)</source>
        <translation>
            <numerusform>%n favourite</numerusform>
            <numerusform>%n favourites</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n list layout(s)</source>
        <translation>
            <numerusform>%n list layout</numerusform>
            <numerusform>%n list layouts</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n locked categories</source>
        <translation>
            <numerusform>%n locked category</numerusform>
            <numerusform>%n locked categories</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n reminder(s)</source>
        <translation>
            <numerusform>%n reminder</numerusform>
            <numerusform>%n reminders</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n scheduled recording(s)</source>
        <translation>
            <numerusform>%n scheduled recording</numerusform>
            <numerusform>%n scheduled recordings</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n place(s) in films and episodes</source>
        <translation>
            <numerusform>%n place in films and episodes</numerusform>
            <numerusform>%n places in films and episodes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n track choice(s)</source>
        <translation>
            <numerusform>%n track choice</numerusform>
            <numerusform>%n track choices</numerusform>
        </translation>
    </message>
    <message>
        <source>settings</source>
        <translation>settings</translation>
    </message>
    <message>
        <source>Nothing new to restore</source>
        <translation>Nothing new to restore</translation>
    </message>
    <message>
        <source>Restored %1</source>
        <extracomment>%1 is a list such as &quot;12 favourites, 3 reminders, settings&quot;</extracomment>
        <translation>Restored %1</translation>
    </message>
</context>
<context>
    <name>CancelDownloadDialog</name>
    <message>
        <source>Cancel the download?</source>
        <translation>Cancel the download?</translation>
    </message>
    <message>
        <source>“%1” stops downloading and what was downloaded of it is removed.</source>
        <translation>“%1” stops downloading and what was downloaded of it is removed.</translation>
    </message>
    <message>
        <source>Keep downloading</source>
        <translation>Keep downloading</translation>
    </message>
    <message>
        <source>Cancel download</source>
        <translation>Cancel download</translation>
    </message>
</context>
<context>
    <name>CatalogCard</name>
    <message>
        <source>Remove %1 from favorites</source>
        <translation>Remove %1 from favorites</translation>
    </message>
    <message>
        <source>Add %1 to favorites</source>
        <translation>Add %1 to favorites</translation>
    </message>
    <message>
        <source>Remove favorite</source>
        <translation>Remove favorite</translation>
    </message>
    <message>
        <source>Add favorite</source>
        <translation>Add favorite</translation>
    </message>
    <message>
        <source>Downloaded</source>
        <translation>Downloaded</translation>
    </message>
    <message>
        <source>Download %1 again</source>
        <translation>Download %1 again</translation>
    </message>
    <message>
        <source>Download %1</source>
        <translation>Download %1</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Download</translation>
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
        <translation>Refresh</translation>
    </message>
    <message>
        <source>Continue watching</source>
        <translation>Continue watching</translation>
    </message>
    <message>
        <source>Continue from %1, %2 % seen</source>
        <translation>Continue from %1, %2 % seen</translation>
    </message>
    <message>
        <source>Continue from %1</source>
        <translation>Continue from %1</translation>
    </message>
    <message>
        <source>Unfinished downloads from last time: %1</source>
        <translation>Unfinished downloads from last time: %1</translation>
    </message>
    <message>
        <source>Resume downloads</source>
        <translation>Resume downloads</translation>
    </message>
    <message>
        <source>Not now</source>
        <translation>Not now</translation>
    </message>
    <message>
        <source>Edit categories</source>
        <translation>Edit categories</translation>
    </message>
    <message>
        <source>Show hidden</source>
        <translation>Show hidden</translation>
    </message>
    <message>
        <source>Locked</source>
        <translation>Locked</translation>
    </message>
    <message>
        <source>Hidden</source>
        <translation>Hidden</translation>
    </message>
</context>
<context>
    <name>CategoryRow</name>
    <message>
        <source>Locked</source>
        <translation>Locked</translation>
    </message>
    <message>
        <source>Hidden</source>
        <translation>Hidden</translation>
    </message>
</context>
<context>
    <name>ChannelRow</name>
    <message>
        <source>Remove %1 from favorites</source>
        <translation>Remove %1 from favorites</translation>
    </message>
    <message>
        <source>Add %1 to favorites</source>
        <translation>Add %1 to favorites</translation>
    </message>
    <message>
        <source>On air: %1</source>
        <translation>On air: %1</translation>
    </message>
    <message>
        <source>On air: %1. Next at %2: %3</source>
        <translation>On air: %1. Next at %2: %3</translation>
    </message>
    <message>
        <source>Next at %1: %2</source>
        <translation>Next at %1: %2</translation>
    </message>
    <message>
        <source>Hidden</source>
        <translation>Hidden</translation>
    </message>
</context>
<context>
    <name>DiagnosticsScreen</name>
    <message>
        <source>Diagnostics</source>
        <translation>Diagnostics</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Copy diagnostics</source>
        <translation>Copy diagnostics</translation>
    </message>
    <message>
        <source>Copied to the clipboard</source>
        <translation>Copied to the clipboard</translation>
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
        <translation>Download of %1</translation>
    </message>
    <message>
        <source>Download again</source>
        <translation>Download again</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Download</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Resume</translation>
    </message>
    <message>
        <source>Cancel download</source>
        <translation>Cancel download</translation>
    </message>
</context>
<context>
    <name>DownloadPanel</name>
    <message>
        <source>Download of %1</source>
        <translation>Download of %1</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Resume</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Cancel download</source>
        <translation>Cancel download</translation>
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
        <translation>Waiting: the account allows one stream at a time</translation>
    </message>
    <message>
        <source>Paused while a stream plays: the account allows one stream at a time. The download goes on when playback stops.</source>
        <translation>Paused while a stream plays: the account allows one stream at a time. The download goes on when playback stops.</translation>
    </message>
    <message>
        <source>Queued</source>
        <translation>Queued</translation>
    </message>
    <message>
        <source>Paused</source>
        <translation>Paused</translation>
    </message>
    <message>
        <source>Downloaded</source>
        <translation>Downloaded</translation>
    </message>
    <message>
        <source>Unfinished: resume to go on</source>
        <translation>Unfinished: resume to go on</translation>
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
        <translation>%1 of %2</translation>
    </message>
    <message>
        <source>Film %1</source>
        <translation>Film %1</translation>
    </message>
    <message>
        <source>Episode %1</source>
        <translation>Episode %1</translation>
    </message>
    <message>
        <source>Connection lost. Trying again in %1 s.</source>
        <translation>Connection lost. Trying again in %1 s.</translation>
    </message>
</context>
<context>
    <name>Errors</name>
    <message>
        <source>The operation failed unexpectedly.</source>
        <translation>The operation failed unexpectedly.</translation>
    </message>
    <message>
        <source>The operation was cancelled.</source>
        <translation>The operation was cancelled.</translation>
    </message>
    <message>
        <source>The server&apos;s answer is too large to be read.</source>
        <translation>The server&apos;s answer is too large to be read.</translation>
    </message>
    <message>
        <source>The server&apos;s answer is not valid UTF-8 text.</source>
        <translation>The server&apos;s answer is not valid UTF-8 text.</translation>
    </message>
    <message>
        <source>The server&apos;s answer is nested too deeply to be read.</source>
        <translation>The server&apos;s answer is nested too deeply to be read.</translation>
    </message>
    <message>
        <source>The server&apos;s answer is empty.</source>
        <translation>The server&apos;s answer is empty.</translation>
    </message>
    <message>
        <source>The server&apos;s answer is not valid JSON.</source>
        <translation>The server&apos;s answer is not valid JSON.</translation>
    </message>
    <message>
        <source>Not signed in.</source>
        <translation>Not signed in.</translation>
    </message>
    <message>
        <source>The image cache could not be emptied.</source>
        <translation>The image cache could not be emptied.</translation>
    </message>
    <message>
        <source>The preferences could not be read.</source>
        <translation>The preferences could not be read.</translation>
    </message>
    <message>
        <source>The stored preference &quot;%1&quot; is not %2.</source>
        <translation>The stored preference &quot;%1&quot; is not %2.</translation>
    </message>
    <message>
        <source>a boolean</source>
        <translation>a boolean</translation>
    </message>
    <message>
        <source>a text</source>
        <translation>a text</translation>
    </message>
    <message>
        <source>a list of texts</source>
        <translation>a list of texts</translation>
    </message>
    <message>
        <source>The preferences could not be saved: the configuration folder cannot be written.</source>
        <translation>The preferences could not be saved: the configuration folder cannot be written.</translation>
    </message>
    <message>
        <source>The preferences could not be saved: writing to the disk failed.</source>
        <translation>The preferences could not be saved: writing to the disk failed.</translation>
    </message>
    <message>
        <source>the keyring is locked or refused access.</source>
        <translation>the keyring is locked or refused access.</translation>
    </message>
    <message>
        <source>no system keyring is available.</source>
        <translation>no system keyring is available.</translation>
    </message>
    <message>
        <source>the keyring refused to delete the entry.</source>
        <translation>the keyring refused to delete the entry.</translation>
    </message>
    <message>
        <source>the keyring could not be reached or did not answer properly.</source>
        <translation>the keyring could not be reached or did not answer properly.</translation>
    </message>
    <message>
        <source>The password could not be read from the system keyring</source>
        <translation>The password could not be read from the system keyring</translation>
    </message>
    <message>
        <source>The password could not be stored in the system keyring</source>
        <translation>The password could not be stored in the system keyring</translation>
    </message>
    <message>
        <source>The password could not be removed from the system keyring</source>
        <translation>The password could not be removed from the system keyring</translation>
    </message>
    <message>
        <source>1 second</source>
        <translation>1 second</translation>
    </message>
    <message>
        <source>%1 seconds</source>
        <translation>%1 seconds</translation>
    </message>
    <message>
        <source>The server refused the connection.</source>
        <translation>The server refused the connection.</translation>
    </message>
    <message>
        <source>The server closed the connection before the answer was complete.</source>
        <translation>The server closed the connection before the answer was complete.</translation>
    </message>
    <message>
        <source>The server could not be found.</source>
        <translation>The server could not be found.</translation>
    </message>
    <message>
        <source>The connection to the server timed out.</source>
        <translation>The connection to the server timed out.</translation>
    </message>
    <message>
        <source>The request was cancelled.</source>
        <translation>The request was cancelled.</translation>
    </message>
    <message>
        <source>A secure connection to the server could not be established.</source>
        <translation>A secure connection to the server could not be established.</translation>
    </message>
    <message>
        <source>No network connection is available.</source>
        <translation>No network connection is available.</translation>
    </message>
    <message>
        <source>The server redirected the request too many times.</source>
        <translation>The server redirected the request too many times.</translation>
    </message>
    <message>
        <source>The server redirected the request to an insecure address.</source>
        <translation>The server redirected the request to an insecure address.</translation>
    </message>
    <message>
        <source>The network proxy failed.</source>
        <translation>The network proxy failed.</translation>
    </message>
    <message>
        <source>The server&apos;s answer could not be read.</source>
        <translation>The server&apos;s answer could not be read.</translation>
    </message>
    <message>
        <source>The connection to the server failed (network error %1).</source>
        <translation>The connection to the server failed (network error %1).</translation>
    </message>
    <message>
        <source>The server&apos;s answer is not valid US-ASCII text.</source>
        <translation>The server&apos;s answer is not valid US-ASCII text.</translation>
    </message>
    <message>
        <source>The connection to the server was closed before the answer arrived.</source>
        <translation>The connection to the server was closed before the answer arrived.</translation>
    </message>
    <message>
        <source>The connection to the server has been closed.</source>
        <translation>The connection to the server has been closed.</translation>
    </message>
    <message>
        <source>The server did not answer within %1.</source>
        <translation>The server did not answer within %1.</translation>
    </message>
    <message>
        <source>The server&apos;s answer is too large (over %1 MB).</source>
        <translation>The server&apos;s answer is too large (over %1 MB).</translation>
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
        <translation>Loading failed (%1).</translation>
    </message>
    <message>
        <source>The playback history could not be read.</source>
        <translation>The playback history could not be read.</translation>
    </message>
    <message>
        <source>The playback history could not be saved.</source>
        <translation>The playback history could not be saved.</translation>
    </message>
    <message>
        <source>The playback history could not be cleared.</source>
        <translation>The playback history could not be cleared.</translation>
    </message>
    <message>
        <source>The playback history could not be opened.</source>
        <translation>The playback history could not be opened.</translation>
    </message>
    <message>
        <source>The kept programme guide is damaged.</source>
        <translation>The kept programme guide is damaged.</translation>
    </message>
    <message>
        <source>The file is not a kept programme guide.</source>
        <translation>The file is not a kept programme guide.</translation>
    </message>
    <message>
        <source>The kept programme guide is from another version of the program.</source>
        <translation>The kept programme guide is from another version of the program.</translation>
    </message>
    <message>
        <source>The programme guide could not be kept on disk.</source>
        <translation>The programme guide could not be kept on disk.</translation>
    </message>
    <message>
        <source>There is no kept programme guide.</source>
        <translation>There is no kept programme guide.</translation>
    </message>
    <message>
        <source>The answer is not a programme guide.</source>
        <translation>The answer is not a programme guide.</translation>
    </message>
    <message>
        <source>The programme guide ended early (line %1).</source>
        <translation>The programme guide ended early (line %1).</translation>
    </message>
    <message>
        <source>The programme guide is damaged at line %1.</source>
        <translation>The programme guide is damaged at line %1.</translation>
    </message>
    <message>
        <source>The programme guide&apos;s compressed data is damaged.</source>
        <translation>The programme guide&apos;s compressed data is damaged.</translation>
    </message>
    <message>
        <source>The programme guide ended early.</source>
        <translation>The programme guide ended early.</translation>
    </message>
    <message>
        <source>The programme guide is larger than %1 MB; only its first %1 MB were read.</source>
        <translation>The programme guide is larger than %1 MB; only its first %1 MB were read.</translation>
    </message>
    <message>
        <source>The server sent nothing of the programme guide for %1.</source>
        <translation>The server sent nothing of the programme guide for %1.</translation>
    </message>
    <message>
        <source>The programme guide did not arrive within %1.</source>
        <translation>The programme guide did not arrive within %1.</translation>
    </message>
    <message>
        <source>The server answered the programme guide request with error %1.</source>
        <translation>The server answered the programme guide request with error %1.</translation>
    </message>
    <message>
        <source>The programme guide fetched earlier is still used.</source>
        <translation>The programme guide fetched earlier is still used.</translation>
    </message>
    <message>
        <source>The kept programme guides could not be removed.</source>
        <translation>The kept programme guides could not be removed.</translation>
    </message>
    <message>
        <source>The download could not be written to the disk (it may be full). It has stopped; what was downloaded is kept.</source>
        <translation>The download could not be written to the disk (it may be full). It has stopped; what was downloaded is kept.</translation>
    </message>
    <message>
        <source>The server stopped sending the download.</source>
        <translation>The server stopped sending the download.</translation>
    </message>
    <message>
        <source>The server answered the download with error %1.</source>
        <translation>The server answered the download with error %1.</translation>
    </message>
    <message>
        <source>The server sent more of the download than it announced.</source>
        <translation>The server sent more of the download than it announced.</translation>
    </message>
    <message>
        <source>The server closed the connection before the download was complete.</source>
        <translation>The server closed the connection before the download was complete.</translation>
    </message>
    <message>
        <source>The finished download could not be given its name; it is kept as a .part file.</source>
        <translation>The finished download could not be given its name; it is kept as a .part file.</translation>
    </message>
    <message>
        <source>Too many wrong PINs. Try again in %1 s.</source>
        <translation>Too many wrong PINs. Try again in %1 s.</translation>
    </message>
    <message>
        <source>The two PINs differ.</source>
        <translation>The two PINs differ.</translation>
    </message>
    <message>
        <source>Wrong PIN.</source>
        <translation>Wrong PIN.</translation>
    </message>
    <message>
        <source>No PIN is set.</source>
        <translation>No PIN is set.</translation>
    </message>
    <message>
        <source>The PIN could not be saved.</source>
        <translation>The PIN could not be saved.</translation>
    </message>
    <message>
        <source>A PIN is already set.</source>
        <translation>A PIN is already set.</translation>
    </message>
    <message>
        <source>The PIN must be 4 to 8 digits.</source>
        <translation>The PIN must be 4 to 8 digits.</translation>
    </message>
    <message>
        <source>The PIN could not be removed.</source>
        <translation>The PIN could not be removed.</translation>
    </message>
    <message>
        <source>Your subscription has expired.</source>
        <translation>Your subscription has expired.</translation>
    </message>
    <message>
        <source>Your subscription expired on %1.</source>
        <translation>Your subscription expired on %1.</translation>
    </message>
</context>
<context>
    <name>GuideGrid</name>
    <message>
        <source>Programme guide</source>
        <translation>Programme guide</translation>
    </message>
    <message>
        <source>Updating guide…</source>
        <translation>Updating guide…</translation>
    </message>
    <message>
        <source>Previous day</source>
        <translation>Previous day</translation>
    </message>
    <message>
        <source>Now</source>
        <translation>Now</translation>
    </message>
    <message>
        <source>Next day</source>
        <translation>Next day</translation>
    </message>
    <message>
        <source>Loading guide…</source>
        <translation>Loading guide…</translation>
    </message>
    <message>
        <source>The programme guide has not been loaded.</source>
        <translation>The programme guide has not been loaded.</translation>
    </message>
    <message>
        <source>%1 MB received, %2 programmes read</source>
        <translation>%1 MB received, %2 programmes read</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Retry</translation>
    </message>
    <message>
        <source>On air: Enter plays the channel</source>
        <translation>On air: Enter plays the channel</translation>
    </message>
    <message>
        <source>Enter plays it from the archive</source>
        <translation>Enter plays it from the archive</translation>
    </message>
    <message>
        <source>Enter sets a reminder</source>
        <translation>Enter sets a reminder</translation>
    </message>
    <message>
        <source>Reminder set: Enter removes it</source>
        <translation>Reminder set: Enter removes it</translation>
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
        <translation>Show</translation>
    </message>
    <message>
        <source>Hide</source>
        <translation>Hide</translation>
    </message>
    <message>
        <source>Move up</source>
        <translation>Move up</translation>
    </message>
    <message>
        <source>Move down</source>
        <translation>Move down</translation>
    </message>
</context>
<context>
    <name>LayoutMenu</name>
    <message>
        <source>Show</source>
        <translation>Show</translation>
    </message>
    <message>
        <source>Hide</source>
        <translation>Hide</translation>
    </message>
    <message>
        <source>Move up</source>
        <translation>Move up</translation>
    </message>
    <message>
        <source>Move down</source>
        <translation>Move down</translation>
    </message>
</context>
<context>
    <name>ListState</name>
    <message>
        <source>Loading</source>
        <translation>Loading</translation>
    </message>
</context>
<context>
    <name>LiveTvScreen</name>
    <message>
        <source>Search countries / categories</source>
        <translation>Search countries / categories</translation>
    </message>
    <message>
        <source>Categories</source>
        <translation>Categories</translation>
    </message>
    <message>
        <source>Search live channels</source>
        <translation>Search live channels</translation>
    </message>
    <message>
        <source>No favorite channels yet</source>
        <translation>No favorite channels yet</translation>
    </message>
    <message>
        <source>No channels found</source>
        <translation>No channels found</translation>
    </message>
    <message>
        <source>Channels</source>
        <translation>Channels</translation>
    </message>
    <message>
        <source>Guide</source>
        <translation>Guide</translation>
    </message>
    <message>
        <source>Edit categories</source>
        <translation>Edit categories</translation>
    </message>
    <message>
        <source>Show hidden</source>
        <translation>Show hidden</translation>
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
        <translation>Username</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>Show password</source>
        <translation>Show password</translation>
    </message>
    <message>
        <source>Hide password</source>
        <translation>Hide password</translation>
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
        <translation>Parental control</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Set a PIN of 4 to 8 digits. Adult categories are locked as soon as it exists.</source>
        <translation>Set a PIN of 4 to 8 digits. Adult categories are locked as soon as it exists.</translation>
    </message>
    <message>
        <source>Unlocked until the program closes. Locked categories show nothing until the PIN is entered.</source>
        <translation>Unlocked until the program closes. Locked categories show nothing until the PIN is entered.</translation>
    </message>
    <message>
        <source>Enter the PIN to change the locks, change the PIN or remove it.</source>
        <translation>Enter the PIN to change the locks, change the PIN or remove it.</translation>
    </message>
    <message>
        <source>Current PIN</source>
        <translation>Current PIN</translation>
    </message>
    <message>
        <source>New PIN</source>
        <translation>New PIN</translation>
    </message>
    <message>
        <source>PIN</source>
        <translation>PIN</translation>
    </message>
    <message>
        <source>Repeat PIN</source>
        <translation>Repeat PIN</translation>
    </message>
    <message>
        <source>Set PIN</source>
        <translation>Set PIN</translation>
    </message>
    <message>
        <source>Unlock</source>
        <translation>Unlock</translation>
    </message>
    <message>
        <source>Change PIN</source>
        <translation>Change PIN</translation>
    </message>
    <message>
        <source>Remove PIN</source>
        <translation>Remove PIN</translation>
    </message>
    <message>
        <source>Categories</source>
        <translation>Categories</translation>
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
        <translation>Enter PIN</translation>
    </message>
    <message>
        <source>“%1” is locked. Enter the parental PIN to show it.</source>
        <translation>“%1” is locked. Enter the parental PIN to show it.</translation>
    </message>
    <message>
        <source>PIN</source>
        <translation>PIN</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Unlock</source>
        <translation>Unlock</translation>
    </message>
</context>
<context>
    <name>Player</name>
    <message>
        <source>Playing video</source>
        <translation>Playing video</translation>
    </message>
    <message>
        <source>Live TV</source>
        <translation>Live TV</translation>
    </message>
    <message>
        <source>TAVIX</source>
        <translation>TAVIX</translation>
    </message>
    <message>
        <source>Episode</source>
        <translation>Episode</translation>
    </message>
    <message>
        <source>Provider subtitle</source>
        <translation>Provider subtitle</translation>
    </message>
</context>
<context>
    <name>PlayerScreen</name>
    <message>
        <source>Audio tracks</source>
        <translation>Audio tracks</translation>
    </message>
    <message>
        <source>Subtitles</source>
        <translation>Subtitles</translation>
    </message>
    <message>
        <source>UŽIVO</source>
        <translation>UŽIVO</translation>
    </message>
    <message>
        <source>Time %1</source>
        <translation>Time %1</translation>
    </message>
    <message>
        <source>Resumed from %1</source>
        <translation>Resumed from %1</translation>
    </message>
    <message>
        <source>Start over</source>
        <translation>Start over</translation>
    </message>
    <message>
        <source>HH:mm</source>
        <translation>HH:mm</translation>
    </message>
    <message>
        <source>Stop recording</source>
        <translation>Stop recording</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Record</translation>
    </message>
    <message>
        <source>Recording %1</source>
        <translation>Recording %1</translation>
    </message>
    <message>
        <source>Stop the recording?</source>
        <translation>Stop the recording?</translation>
    </message>
</context>
<context>
    <name>PreviewPanel</name>
    <message>
        <source>Select a channel for preview</source>
        <translation>Select a channel for preview</translation>
    </message>
    <message>
        <source>Double-click player for full screen</source>
        <translation>Double-click player for full screen</translation>
    </message>
    <message>
        <source>Full screen</source>
        <translation>Full screen</translation>
    </message>
    <message>
        <source>Electronic Program Guide</source>
        <translation>Electronic Program Guide</translation>
    </message>
    <message>
        <source>Catch-up</source>
        <translation>Catch-up</translation>
    </message>
    <message>
        <source>No EPG supplied by provider</source>
        <translation>No EPG supplied by provider</translation>
    </message>
    <message>
        <source>Play catch-up: %1</source>
        <translation>Play catch-up: %1</translation>
    </message>
    <message>
        <source>Play catch-up</source>
        <translation>Play catch-up</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Play</translation>
    </message>
    <message>
        <source>On air</source>
        <translation>On air</translation>
    </message>
    <message>
        <source>Not yet available</source>
        <translation>Not yet available</translation>
    </message>
    <message>
        <source>Start over</source>
        <translation>Start over</translation>
    </message>
    <message>
        <source>Stop recording (%1)</source>
        <translation>Stop recording (%1)</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Record</translation>
    </message>
    <message>
        <source>Cancel the recording of %1</source>
        <translation>Cancel the recording of %1</translation>
    </message>
    <message>
        <source>Record %1</source>
        <translation>Record %1</translation>
    </message>
    <message>
        <source>Cancel recording</source>
        <translation>Cancel recording</translation>
    </message>
    <message>
        <source>Stop the recording?</source>
        <translation>Stop the recording?</translation>
    </message>
</context>
<context>
    <name>ReconnectOverlay</name>
    <message>
        <source>Reconnecting…</source>
        <translation>Reconnecting…</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Retry</translation>
    </message>
</context>
<context>
    <name>Recorder</name>
    <message>
        <source>The recordings folder cannot be written. Choose another one in Settings.</source>
        <translation>The recordings folder cannot be written. Choose another one in Settings.</translation>
    </message>
    <message>
        <source>The disk is full: the recording stopped. What was recorded is kept.</source>
        <translation>The disk is full: the recording stopped. What was recorded is kept.</translation>
    </message>
    <message>
        <source>The recording could not be written and stopped. What was recorded is kept.</source>
        <translation>The recording could not be written and stopped. What was recorded is kept.</translation>
    </message>
</context>
<context>
    <name>RecordingsScreen</name>
    <message>
        <source>Recordings</source>
        <translation>Recordings</translation>
    </message>
    <message>
        <source>Play %1</source>
        <translation>Play %1</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Play</translation>
    </message>
    <message>
        <source>Show in folder</source>
        <translation>Show in folder</translation>
    </message>
    <message>
        <source>Delete %1</source>
        <translation>Delete %1</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>No recordings yet. Record a live channel with the Record button in the player.</source>
        <translation>No recordings yet. Record a live channel with the Record button in the player.</translation>
    </message>
    <message>
        <source>Delete %1?</source>
        <translation>Delete %1?</translation>
    </message>
</context>
<context>
    <name>SearchPopup</name>
    <message>
        <source>Search</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>Channels, films and series show here once they have loaded.</source>
        <translation>Channels, films and series show here once they have loaded.</translation>
    </message>
    <message>
        <source>Type a name to search every channel, film and series.</source>
        <translation>Type a name to search every channel, film and series.</translation>
    </message>
    <message>
        <source>Nothing found.</source>
        <translation>Nothing found.</translation>
    </message>
    <message>
        <source>Search results</source>
        <translation>Search results</translation>
    </message>
    <message>
        <source>Results: %1</source>
        <translation>Results: %1</translation>
    </message>
    <message>
        <source>%1, %2 of %3</source>
        <translation>%1, %2 of %3</translation>
    </message>
    <message>
        <source>Programmes</source>
        <translation>Programmes</translation>
    </message>
    <message>
        <source>Search channels, programmes, films and series</source>
        <translation>Search channels, programmes, films and series</translation>
    </message>
</context>
<context>
    <name>SeriesDetailsScreen</name>
    <message>
        <source>No episodes supplied by provider.</source>
        <translation>No episodes supplied by provider.</translation>
    </message>
    <message>
        <source>Expanded</source>
        <translation>Expanded</translation>
    </message>
    <message>
        <source>Collapsed</source>
        <translation>Collapsed</translation>
    </message>
    <message>
        <source>Watched</source>
        <translation>Watched</translation>
    </message>
    <message>
        <source>Partly watched, %1 %</source>
        <translation>Partly watched, %1 %</translation>
    </message>
    <message>
        <source>Download %1 again</source>
        <translation>Download %1 again</translation>
    </message>
    <message>
        <source>Download %1</source>
        <translation>Download %1</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>Autoplay preview</source>
        <translation>Autoplay preview</translation>
    </message>
    <message>
        <source>Start the small player when a channel is selected</source>
        <translation>Start the small player when a channel is selected</translation>
    </message>
    <message>
        <source>Resume playback</source>
        <translation>Resume playback</translation>
    </message>
    <message>
        <source>Continue movies and episodes from the last position</source>
        <translation>Continue movies and episodes from the last position</translation>
    </message>
    <message>
        <source>Hardware decoding</source>
        <translation>Hardware decoding</translation>
    </message>
    <message>
        <source>Use GPU acceleration when supported</source>
        <translation>Use GPU acceleration when supported</translation>
    </message>
    <message>
        <source>Provider subtitles</source>
        <translation>Provider subtitles</translation>
    </message>
    <message>
        <source>Automatically load subtitles supplied by TAVIX</source>
        <translation>Automatically load subtitles supplied by TAVIX</translation>
    </message>
    <message>
        <source>Show clock in player</source>
        <translation>Show clock in player</translation>
    </message>
    <message>
        <source>Display current time during playback</source>
        <translation>Display current time during playback</translation>
    </message>
</context>
<context>
    <name>SettingsScreen</name>
    <message>
        <source>Provider</source>
        <translation>Provider</translation>
    </message>
    <message>
        <source>TAVIX IPTV</source>
        <translation>TAVIX IPTV</translation>
    </message>
    <message>
        <source>Preferred subtitle language</source>
        <translation>Preferred subtitle language</translation>
    </message>
    <message>
        <source>Parental control</source>
        <translation>Parental control</translation>
    </message>
    <message>
        <source>PIN protection for adult categories</source>
        <translation>PIN protection for adult categories</translation>
    </message>
    <message>
        <source>Clear local cache</source>
        <translation>Clear local cache</translation>
    </message>
    <message>
        <source>EPG, images and playback history</source>
        <translation>EPG, images and playback history</translation>
    </message>
    <message>
        <source>Diagnostics</source>
        <translation>Diagnostics</translation>
    </message>
    <message>
        <source>Connection, codecs and app information</source>
        <translation>Connection, codecs and app information</translation>
    </message>
    <message>
        <source>Clear local cache?</source>
        <translation>Clear local cache?</translation>
    </message>
    <message>
        <source>This removes the remembered login, your favourites, the settings switches, the stored images and the playback history. The interface language is kept.</source>
        <translation>This removes the remembered login, your favourites, the settings switches, the stored images and the playback history. The interface language is kept.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>Time-shift buffer</source>
        <translation>Time-shift buffer</translation>
    </message>
    <message>
        <source>Disk space kept for pausing and rewinding live TV, in MB</source>
        <translation>Disk space kept for pausing and rewinding live TV, in MB</translation>
    </message>
    <message>
        <source>%1 MB</source>
        <translation>%1 MB</translation>
    </message>
    <message>
        <source>Guide time offset</source>
        <translation>Guide time offset</translation>
    </message>
    <message>
        <source>Moves every guide time by whole hours, for a provider whose guide is off</source>
        <translation>Moves every guide time by whole hours, for a provider whose guide is off</translation>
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
        <translation>Recordings folder</translation>
    </message>
    <message>
        <source>Change…</source>
        <translation>Change…</translation>
    </message>
    <message>
        <source>Change the recordings folder</source>
        <translation>Change the recordings folder</translation>
    </message>
    <message>
        <source>Language codes in order, such as &quot;bs, hr, sr, en&quot;; empty for the file&apos;s own choice</source>
        <translation>Language codes in order, such as &quot;bs, hr, sr, en&quot;; empty for the file&apos;s own choice</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Auto</translation>
    </message>
    <message>
        <source>Preferred audio language</source>
        <translation>Preferred audio language</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Back up</source>
        <translation>Back up</translation>
    </message>
    <message>
        <source>Save favourites, layouts, reminders, history and settings to a file</source>
        <translation>Save favourites, layouts, reminders, history and settings to a file</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Restore</translation>
    </message>
    <message>
        <source>Add what a backup file holds to this profile</source>
        <translation>Add what a backup file holds to this profile</translation>
    </message>
    <message>
        <source>Backups (*.json)</source>
        <translation>Backups (*.json)</translation>
    </message>
</context>
<context>
    <name>ShellScreen</name>
    <message>
        <source>Search</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>Search (Ctrl+K)</source>
        <translation>Search (Ctrl+K)</translation>
    </message>
    <message>
        <source>Watch</source>
        <translation>Watch</translation>
    </message>
    <message>
        <source>Dismiss</source>
        <translation>Dismiss</translation>
    </message>
    <message>
        <source>Recordings</source>
        <translation>Recordings</translation>
    </message>
    <message>
        <source>Record %1 now?</source>
        <translation>Record %1 now?</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Record</translation>
    </message>
    <message>
        <source>Keep watching</source>
        <translation>Keep watching</translation>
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
        <translation>Live TV</translation>
    </message>
    <message>
        <source>Movies</source>
        <translation>Movies</translation>
    </message>
    <message>
        <source>Series</source>
        <translation>Series</translation>
    </message>
    <message>
        <source>Favorites</source>
        <translation>Favorites</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Log out</source>
        <translation>Log out</translation>
    </message>
    <message>
        <source>TAVIX IPTV account</source>
        <translation>TAVIX IPTV account</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Language</translation>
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
        <translation>Play</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>Unmute</source>
        <translation>Unmute</translation>
    </message>
    <message>
        <source>Mute</source>
        <translation>Mute</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Volume</translation>
    </message>
    <message>
        <source>Exit full screen</source>
        <translation>Exit full screen</translation>
    </message>
    <message>
        <source>Full screen</source>
        <translation>Full screen</translation>
    </message>
    <message>
        <source>Paused %1</source>
        <translation>Paused %1</translation>
    </message>
    <message>
        <source>Paused, %1</source>
        <translation>Paused, %1</translation>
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
        <translation>All channels</translation>
    </message>
    <message>
        <source>Favorites</source>
        <translation>Favorites</translation>
    </message>
    <message>
        <source>Country</source>
        <translation>Country</translation>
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
        <translation>Channel</translation>
    </message>
</context>
<context>
    <name>tavix::ChannelZapper</name>
    <message>
        <source>Now: %1</source>
        <translation>Now: %1</translation>
    </message>
    <message>
        <source>%1 next: %2</source>
        <translation>%1 next: %2</translation>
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
        <translation>Unknown</translation>
    </message>
    <message>
        <source>Panel</source>
        <translation>Panel</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>Time zone</source>
        <translation>Time zone</translation>
    </message>
    <message>
        <source>Same as this computer&apos;s</source>
        <translation>Same as this computer&apos;s</translation>
    </message>
    <message numerus="yes">
        <source>%n second(s) ahead of this computer&apos;s</source>
        <translation>
            <numerusform>%n second ahead of this computer&apos;s</numerusform>
            <numerusform>%n seconds ahead of this computer&apos;s</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n second(s) behind this computer&apos;s</source>
        <translation>
            <numerusform>%n second behind this computer&apos;s</numerusform>
            <numerusform>%n seconds behind this computer&apos;s</numerusform>
        </translation>
    </message>
    <message>
        <source>Panel clock</source>
        <translation>Panel clock</translation>
    </message>
    <message>
        <source>Last request&apos;s round trip</source>
        <translation>Last request&apos;s round trip</translation>
    </message>
    <message>
        <source>%1 ms</source>
        <translation>%1 ms</translation>
    </message>
    <message>
        <source>Connections</source>
        <translation>Connections</translation>
    </message>
    <message>
        <source>%1 in use of %2 allowed</source>
        <translation>%1 in use of %2 allowed</translation>
    </message>
    <message>
        <source>Playing now</source>
        <translation>Playing now</translation>
    </message>
    <message>
        <source>Stream</source>
        <translation>Stream</translation>
    </message>
    <message>
        <source>Nothing plays</source>
        <translation>Nothing plays</translation>
    </message>
    <message>
        <source>Container</source>
        <translation>Container</translation>
    </message>
    <message>
        <source>Video codec</source>
        <translation>Video codec</translation>
    </message>
    <message>
        <source>Audio codec</source>
        <translation>Audio codec</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>Resolution</translation>
    </message>
    <message>
        <source>%1 kbit/s</source>
        <translation>%1 kbit/s</translation>
    </message>
    <message>
        <source>Video bitrate</source>
        <translation>Video bitrate</translation>
    </message>
    <message>
        <source>Audio bitrate</source>
        <translation>Audio bitrate</translation>
    </message>
    <message>
        <source>Hardware decoding</source>
        <translation>Hardware decoding</translation>
    </message>
    <message>
        <source>Not in use</source>
        <translation>Not in use</translation>
    </message>
    <message>
        <source>In use (%1)</source>
        <translation>In use (%1)</translation>
    </message>
    <message>
        <source>Dropped frames</source>
        <translation>Dropped frames</translation>
    </message>
    <message>
        <source>%1 by the output, %2 by the decoder</source>
        <translation>%1 by the output, %2 by the decoder</translation>
    </message>
    <message>
        <source>Program</source>
        <translation>Program</translation>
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
        <translation>client API %1</translation>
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
        <translation>%1, %2, on air</translation>
    </message>
    <message>
        <source>%1, %2, reminder set</source>
        <translation>%1, %2, reminder set</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>No programme information</source>
        <translation>No programme information</translation>
    </message>
</context>
<context>
    <name>tavix::LivePreview</name>
    <message>
        <source>Live preview</source>
        <translation>Live preview</translation>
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
        <translation>Login accepted, but the password was not remembered. %1 Switch off &quot;Zapamti prijavu&quot; to continue.</translation>
    </message>
</context>
<context>
    <name>tavix::MpvPlayer</name>
    <message>
        <source>Video cannot be played: the video library is missing or unusable.</source>
        <translation>Video cannot be played: the video library is missing or unusable.</translation>
    </message>
    <message>
        <source>The stream could not be opened.</source>
        <translation>The stream could not be opened.</translation>
    </message>
    <message>
        <source>Playback broke off with an error.</source>
        <translation>Playback broke off with an error.</translation>
    </message>
    <message>
        <source>The stream is in a format that cannot be played.</source>
        <translation>The stream is in a format that cannot be played.</translation>
    </message>
    <message>
        <source>The stream holds nothing that can be played.</source>
        <translation>The stream holds nothing that can be played.</translation>
    </message>
    <message>
        <source>This channel cannot be reached at the moment.</source>
        <translation>This channel cannot be reached at the moment.</translation>
    </message>
    <message>
        <source>This video cannot be reached at the moment.</source>
        <translation>This video cannot be reached at the moment.</translation>
    </message>
</context>
<context>
    <name>tavix::ParentalControlModel</name>
    <message>
        <source>Category</source>
        <translation>Category</translation>
    </message>
    <message>
        <source>Live TV</source>
        <translation>Live TV</translation>
    </message>
    <message>
        <source>Movies</source>
        <translation>Movies</translation>
    </message>
    <message>
        <source>Series</source>
        <translation>Series</translation>
    </message>
</context>
<context>
    <name>tavix::PlayerScreenState</name>
    <message>
        <source>Auto audio</source>
        <translation>Auto audio</translation>
    </message>
    <message>
        <source>Audio %1</source>
        <translation>Audio %1</translation>
    </message>
    <message>
        <source>Subtitles off</source>
        <translation>Subtitles off</translation>
    </message>
    <message>
        <source>Subtitle %1</source>
        <translation>Subtitle %1</translation>
    </message>
</context>
<context>
    <name>tavix::ReminderOffer</name>
    <message>
        <source>%1 starts now on %2</source>
        <translation>%1 starts now on %2</translation>
    </message>
</context>
<context>
    <name>tavix::Reminders</name>
    <message>
        <source>Starts now on %1</source>
        <translation>Starts now on %1</translation>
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
        <translation>Series</translation>
    </message>
</context>
<context>
    <name>tavix::SeriesRowModel</name>
    <message>
        <source>Episode %1</source>
        <translation>Episode %1</translation>
    </message>
    <message>
        <source>Season %1</source>
        <translation>Season %1</translation>
    </message>
</context>
<context>
    <name>tavix::Settings</name>
    <message>
        <source>Use language codes of two or three letters separated by commas, such as &quot;bs, hr, sr, en&quot;.</source>
        <translation>Use language codes of two or three letters separated by commas, such as &quot;bs, hr, sr, en&quot;.</translation>
    </message>
</context>
<context>
    <name>tavix::SettingsScreenState</name>
    <message>
        <source>Local cache cleared: login, favourites, switches, images and playback history removed</source>
        <translation>Local cache cleared: login, favourites, switches, images and playback history removed</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Unknown</translation>
    </message>
    <message>
        <source>Unlimited</source>
        <translation>Unlimited</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Expires</source>
        <translation>Expires</translation>
    </message>
    <message>
        <source>Connections allowed</source>
        <translation>Connections allowed</translation>
    </message>
    <message>
        <source>Connections in use</source>
        <translation>Connections in use</translation>
    </message>
    <message>
        <source>Trial</source>
        <translation>Trial</translation>
    </message>
    <message>
        <source>Created</source>
        <translation>Created</translation>
    </message>
    <message>
        <source>Backup saved</source>
        <translation>Backup saved</translation>
    </message>
</context>
<context>
    <name>tavix::ShellScreenState</name>
    <message>
        <source>Your subscription ends today</source>
        <translation>Your subscription ends today</translation>
    </message>
    <message numerus="yes">
        <source>Your subscription ends in %n day(s)</source>
        <translation>
            <numerusform>Your subscription ends in %n day</numerusform>
            <numerusform>Your subscription ends in %n days</numerusform>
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
            <numerusform>%n hour</numerusform>
            <numerusform>%n hours</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n minute(s)</source>
        <translation>
            <numerusform>%n minute</numerusform>
            <numerusform>%n minutes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n second(s)</source>
        <translation>
            <numerusform>%n second</numerusform>
            <numerusform>%n seconds</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 behind live</source>
        <extracomment>%1 is a span such as &quot;2 minutes 15 seconds&quot;</extracomment>
        <translation>%1 behind live</translation>
    </message>
</context>
</TS>
