/*
 * Holds the program's Swedish help texts and shows or hides them as memo boxes. One table ties
 * each text to the name of its memo and to the menu command that opens it; the constructor walks
 * the table once, splits the texts into lines and leaves the memos hidden. After that a menu click
 * or a double-click only changes a memo's Visible flag, and the text stays loaded. Memos are found
 * by name, so the names in the table and those in the lookup must agree exactly: the constructor
 * and the menu click use the result without testing it.
 */
#include "app/help_texts.h"

#include <array>
#include <utility>

namespace ordvik {
namespace {

// The raw string reaches the user as it stands: line breaks and leading spaces in the source are
// shown, so the lines start in the first column, and the text begins right after the opening
// parenthesis to avoid an empty first line. A closing parenthesis directly followed by a double
// quote would end the literal. The section on Esc gives in short the order FormKeyEscape keeps,
// from the save question through the phrase box, character list and panels to the help texts, so a
// change there has to be followed here.
constexpr std::string_view kBruks =
    R"(BRUKSANVISNING  (dubbelklicka för att stänga)

Ordvik är en ordbehandlare för att skriva och läsa text på ett främmande språk
med hjälp av två tvåspråkiga lexikon. Lexikon 1 används när du skriver,
lexikon 2 när du läser.

SKRIVA
Skriv två kommatecken och ordet, till exempel ,,hund. Efter varje bokstav slås
ordet upp i lexikon 1 och upp till tre förslag visas i Utordrutorna.
Skriv 1, 2 eller 3 direkt efter ordet så ersätts ,,hund av det förslaget.
Skriv 4 för fler alternativ och 0 för att gå tillbaka ("Återgå").
Ett klick på en Utordruta gör samma sak som siffran.

LÄSA
Markera ett ord eller dubbelklicka på det. Ordet slås upp i lexikon 2;
rutan med förslagen blir då blå.

INORDRUTAN OCH UPPSLAGSORDET
Allt som står i Inordrutan slås upp. Uppslagsordet visar lexikonets uppslagsord.
Gul Uppslagsord-ruta: ordet finns inte, och närmast följande uppslagsord visas.
Gul förslagspanel: det finns fraser som börjar med ordet.
Kommentarer till uppslagsordet visas i kommentarrutan i mitten.

VÄLJA LEXIKON
Klicka på Lex1 eller Lex2 (eller menyn Lexikonval). Klicka på ett språkpar
i listan, eller skriv eller bläddra fram filen aalt.lex i lexikonmappen och
tryck OK. Språkparen läses från lex/lexlista.tab i programmappen.
Textfärg: svart = fullständigt lexikon, lila = listlexikon,
röd = lexikonet hittades inte (för båda lexikonen). "Stäng Lexikon2"
stänger av lexikon 2.

ESC
Esc stänger rutan längst fram, en i taget: frågan om att spara (som Avbryt,
inget sparas och texten står kvar), frasrutan, teckenlistan, typsnitts- och
lexikonpanelerna (som Avbryt) och bruksanvisningarna.

STORLEK PÅ TEXTEN
Options, Font ändrar typsnitt och storlek: från 1 till 40 punkter, så att
fönstret ryms på skärmen. Vid en stor storlek blir fönstret större; rutorna
med lexikonens mappar och Inordrutan blir då smalare, och knapparna och
meddelanderutan till höger växer bara till 20 punkter.

KINESISKA TECKEN
Kinesiska och andra tecken utanför Latin-1 visas med ett typsnitt som har
tecknen. Ett lexikon kan ha en teckentabell (teck.tab) som anger typsnitt,
teckenförskjutning och tangentbord; när lexikonet väljs frågar programmet
om tabellen ska köras: Ja läser in den, Nej låter allt vara.

FRASTABELLEN
Frastabellen OrdFras2.tab innehåller textblock med korta koder. Alt+punkt
öppnar frasrutan; koden och Enter klistrar in blocket i texten. Tabellen
hämtas från lexikon 1:s mapp, annars från mappen Tillb.

OSPARAD TEXT
Tills texten sparas skrivs den undan medan du skriver. Slutade programmet
utan att texten sparades, frågar det vid nästa start om den ska återställas.
Frågan står nere till höger i Utfilrutan, och du kan skriva medan den står.
Har du skrivit något när du svarar Ja, frågar programmet om det ska stå kvar
efter den återställda texten. Nej lägger undan den gamla texten under sin tid.
Frågorna vid start kommer en i taget.

Menyval som är gråa finns ännu inte i programmet.)";

// The list format is shown with single backslashes, which the raw string keeps; in an ordinary
// literal each would have to be doubled. In the example, .hus is the headword, house and home are
// its translations and neutrum its comment. The file names follow the first letter: hund belongs
// in halt.lex and its comment in hcom.lex. The indented lines are examples, and their two leading
// spaces are part of what is shown, not of the file format.
constexpr std::string_view kLexhant =
    R"(LEXIKONHANTERING  (dubbelklicka för att stänga)

Ett lexikon är en mapp med textfiler, en per begynnelsebokstav:
halt.lex innehåller orden på h, hcom.lex deras kommentarer.
Ett uppslagsord står på en egen rad som börjar med punkt (.hund),
och översättningarna följer på var sin rad:
  .hund
  dog
  hound
Filen aalt.lex visar att mappen är ett fullständigt lexikon,
alist.lex att den är ett listlexikon.

LISTOR
En lista har ett uppslagsord per rad med översättningarna efter " / "
och kommentarer efter " \ ", till exempel
  .hus / house / home \ neutrum
En rad som slutar med + fortsätter på nästa rad.

VERKTYGEN (menyn Lexikonhantering)
Lexikonomvändning bygger ett lexikon B-A av ett lexikon A-B.
Lexikon till lista skriver hela lexikonet som en lista i Utfilrutan.
Listomvändning vänder en lista A-B till B-A.
Insortering sorterar in en lista i ett lexikon. Skriv insorteringslistan
i Utfilrutan, spara den och välj den som källa. Lexikonfilerna får
en säkerhetskopia (.bak) innan de skrivs om.
En lista som ska sorteras in i ett 8-bitars lexikon sparas med
"Spara som ANSI". En lista sparad som UTF-8 sorteras bara in när
UTF-lista är ikryssad, annars vägras insorteringen: lexikonet skulle
annars få varje ord med å, ä, ö en gång till i en stavning som
uppslagningen aldrig hittar.
Textkontroll slår upp varje ord i en text i lexikon 1 och visar de ord
som saknas.
Räkna ord i Lexikon1 räknar uppslagsorden i lexikon 1.
Listsammanläggning lägger två listor bredvid varandra.

Verktyg vars menyval är gråa finns ännu inte i programmet.
Lexikonfiler kan också underhållas från kommandoraden med ordvik-lex.)";

// The text names files, folders and buttons that the user has to recognise on disk and on screen,
// such as Klangbox.ini, Sidvisare.ini and Tillb. Nothing ties these words to the code that uses
// the names, so renaming a file or changing the six-second wait described at the end means editing
// the text by hand.
constexpr std::string_view kHProg =
    R"(HJÄLPPROGRAM  (dubbelklicka för att stänga)

Ordvik använder två hjälpprogram i mappen Tillb under programmappen:

Klangbox spelar upp ljud: uttalet av ett uppslagsord som har en ljudfil
och ljuden vid stavad uppläsning (Spelled speech).

Sidvisare visar webbsidor och din text som webbsida (menyn Internet,
Browse) och öppnar webblänkar från lexikonet. En bildfil visas som bild.
Startas Sidvisare för en adress som ett fönster redan visar, kommer det
fönstret fram i stället för ett nytt (ett dubbelklick öppnar ett fönster).
Finns ingen plats under Ordviks fönster öppnas Sidvisare överst på skärmen.

Programmen startas av Ordvik när de behövs och får sina uppdrag genom
filerna Klangbox.ini och Sidvisare.ini i programmappen. Fönstren placeras
bredvid respektive under Ordviks fönster. Klangbox.ini följer med en ny
programmapp; saknas den spelas inget ljud, och meddelanderutan säger det
(ordvik-start --prepare lägger dit den igen). Sidvisare.ini skrivs ny när
den saknas.

Sidvisare räknar sina öppna fönster i Sidvisare.ini. Står där att fönster
är öppna när Ordvik startar, frågar programmet om antalet ska nollställas;
svara Ja om inga Sidvisare-fönster längre är öppna. Frågar Ordvik samtidigt
om en osparad text ska återställas, kommer den frågan först och den här
när den är besvarad: en fråga i taget.

Saknas programmen i mappen Tillb skriver Ordvik deras inställningsfiler
men säger "Hittar inte hjälpprogrammet ..." i stället för att spela ljudet
eller visa sidan. Stannar Klangbox mitt i en lista vid stavad uppläsning,
märker Auto det inom sex sekunder och säger det i meddelanderutan.)";

constexpr std::string_view kWubi =
    R"(WUBI  (dubbelklicka för att stänga)

Wubi är ett sätt att skriva kinesiska tecken med bokstavskoder: varje
tecken har en kod på en till fyra bokstäver efter tecknets delar.
Wubi används från tvåbytestangentbordet (menyn Tangentbord, Tvåbytesbord,
eller lexikonets eget) när lexikon 1:s mapp har ett Wubi-lexikon: mappen
wubi i lexikonmappen, med en fil per första bokstav i koderna (aalt.wub,
balt.wub ...). Knappen "Öppna wubi" visas när filen aalt.wub finns där.
Lexikonet Svenska-Japanska har ett Wubi-lexikon.

Tryck "Öppna wubi": rutan uppe till höger på tangentbordet blir gul och
bred. Skriv koden i den rutan, inte i Utfilrutan. Efter varje bokstav
visar sifferknapparna kodens tecken, de vanligaste först; skriv siffran
så skrivs tecknet in i texten och rutan töms (0 är det tionde tecknet).
Skriv < före siffran för att nå tecken 11-20. Backsteg tar bort den
sista bokstaven. Knapparna visar bara kodens egna tecken: en tom knapp
skriver ingenting, och finns inte koden är alla tomma. Versaler läses som
gemener. Saknar Wubi-lexikonet filen för en bokstav säger Ordvik det.
Blanksteg, punkt, kommatecken och andra skiljetecken skrivs i Utfilrutan
mellan koderna, så en mening och ,, skrivs utan att stänga Wubi; efter ,,
skriver du ordet i Utfilrutan och siffran väljer förslaget.
"Stäng wubi" återgår till tvåbytestangentbordet.

Ett Wubi-lexikon är text i UTF-8: en rad med en punkt och koden (.ggll),
under den kodens tecken, ett per rad och högst tio; koderna står i
bokstavsordning. Tecken 11-20 står under koden följd av < (.ggll<).
Kommandot ordvik-lex import-wubi bygger ett Wubi-lexikon från en
Wubi-tabell.)";

// The quoting rule is easiest to see in the Wiktionary example with the word hund. Text before the
// first quote is only a name; the first quote opens a part, which is copied; the second closes it;
// the third, straight after, puts in hund and opens the next part. The address is thus the quoted
// text followed by hund. The limit counts the headword too: with 9 there is room for eight more
// rows, and with 2 a headword and one translation already fill the entry, so no web proposal is
// added.
constexpr std::string_view kInternet =
    R"(INTERNET  (dubbelklicka för att stänga)

Ett lexikon kan ha webblänkar för ett uppslagsord, till exempel till en
ordbok eller en bildsökning på nätet. De visas bland förslagen; ett klick
bygger adressen med ordet och visar sidan i hjälpprogrammet Sidvisare.

Menyn Internet:
Browse visar Utfilrutans text som webbsida i Sidvisare.
HTML-läsare visar texten som webbsida under Utfilrutan.
I båda lägena uppdateras sidan när musen förs över den röda linjen under
Utfilrutan: texten sparas då i den fil som visas. Skriv därför i en kopia
om filen är viktig. Browse med Utfilen vald visar texten genom filen
OrdvikTrans2Zevaziru.htm i programmappen; Diskfil visar den sparade filen.
HTML-läsaren skriver över Utfilen på disken. Den stängs med samma menyval.

LJUD, BILDER, KOMMENTARER OCH WEBBLÄNKAR I ETT LEXIKON
Ett uppslagsord kan ha filer i undermappar till lexikonmappen (och till
Utfilens mapp), namngivna efter ordet:
  ljud/katt.wav  (eller .mid, .cda, .mp3; katt.txt kan namnge ljudfilen)
  bild/katt.jpg, bild/katt.bmp  visas i två sekunder när ordet slås upp
  bild/0katt.bmp ... bild/9katt.bmp  en animation; 0!katt.bmp eller
     3!katt.bmp visas i tre sekunder. Klicka på bilden för att förstora,
     dubbelklicka för att låta animationen gå. Options, Visa bild behåller
     bilden på skärmen, Dölj bild låter den försvinna igen.
  kom/katt.rtf  visas som text i kommentarrutan; ett RTF-dokument visar
     sin text, utan formateringskoder och typsnittstabeller
  web/web.txt och web/weblista.txt  webbförslag för alla ord
Ljud och kommentarer tas från lexikon 2:s mapp, bilder och webbfiler från
det lexikon ordet slogs upp i.

WEBBFILEN web.txt har block av rader:
  ä=%C3%A4  ersättningsrad: tecknet före = byts mot texten efter
            (högst tio rader i rad; tecknen är ordets UTF-8-byte)
  9         sifferrader (kortare än fyra tecken): den första som inte
  1         är 0 är en gräns: förslagen läggs till bara så länge posten
            har färre rader än så (uppslagsordet räknas, 9 ger plats
            för åtta). En 0 sätter ingen gräns, och nästa sifferrad blir
            då gränsen: 0 följd av 2 ger inga förslag alls för ett ord
            med en översättning. Sifferrader efter gränsen anger varifrån
            ordet tas (0 Inordrutan, 1 Uppslagsordet, 2 första förslaget;
            5 eller mer lägger inte till fler förslag)
  <Wiktionary "https://sv.wiktionary.org/wiki/""
            förslagsrad: visas bland förslagen. Text före första
            citattecknet är bara ett namn. Text inom citattecken tas med,
            två citattecken i rad sätter in ordet. > i stället för < ger
            en fil i lexikonmappen, <2 lånar tabellen från förslag 2, och
            >& öppnar listan weblista.txt. Efter ordet tas text med till
            nästa citattecken. En rad som inte börjar med < eller > är
            själv adressen. Ett klick på ett webbförslag, eller dess
            siffra efter ordet, öppnar länken; inget skrivs in i texten.
weblista.txt har samma format; ett # som fjärde tecken döljer listan
när en länk öppnas. Esc eller ett klick utanför stänger listan.
Exempel finns i lex/sven/web och lex/ensv/web.)";

// A block runs to the next line that starts with a dot, so by the rule given here a line inside a
// block can't itself start with one. The number in ##cback5 is how many characters the cursor
// moves back after the paste: a block ending in a five-character closing tag leaves the cursor
// just before that tag, ready for the text between the two.
constexpr std::string_view kFrasmod =
    R"(OM FRASMOD  (dubbelklicka för att stänga)

I frasmod skriver du hela textblock med korta koder.
Tryck Alt och punkt: den gula frasrutan öppnas. Skriv koden och tryck Enter,
så klistras blocket in i texten där markören står.
Dubbelklicka på frasrutan för att se hela frastabellen vid fönstrets kant.

Blocken finns i frastabellen OrdFras2.tab, som är UTF-8-text: en rad med
punkt och koden (.html), följd av blockets rader fram till nästa rad som
börjar med punkt. En rad "##cback5" sist i blocket flyttar markören
fem tecken tillbaka efter inklistringen, till exempel in mellan två taggar.
Tabellen hämtas från lexikon 1:s mapp om den finns där, annars från
lexikon 2:s mapp, annars från mappen Tillb.

Skriv ett kolon i frasrutan och tryck Enter: frastabellen visas vid fönstrets
högra kant och frasrutan står kvar öppen. Dubbelklicka på listan för att
stänga den; nästa Enter stänger då också frasrutan.)";

// The columns in the key table are counted in bytes from 1, not in characters, which matters as
// soon as a line holds Cyrillic or Chinese text in UTF-8. In the line for code 065 the digits fill
// columns 1-3 and the text starts in column 5. A pair missing from the table is calculated: lead
// byte 200 and second byte 65 give 200 × 256 + 65 = 51265, to which the lexicon's shift is added.
// The four code pages of 64 codes together cover the 256 values of a byte.
constexpr std::string_view kTbord =
    R"(TANGENTBORD  (dubbelklicka för att stänga)

Specialtangentborden skriver tecken som det vanliga tangentbordet saknar,
till exempel kyrilliska, grekiska eller kinesiska.

Lexikonen Svenska-Ryska, Ryska-Svenska, Svenska-Grekiska och
Grekiska-Svenska har en teck.tab som öppnar enbytesbordet när du svarar Ja,
och en mustecken.tab med landets vanliga tangentbord. Ryska: ЙЦУКЕН, med
й på Q, х på Å, ф på A, ж på Ö och я på Z; de bokstäver som saknar en egen
tangent på skärmen ligger på sifferraden: ё på 7, ъ på 8, э på 9, б på 0
och ю på +. Lexikonen skriver ё som е. Grekiska: semikolon på Q, ς på W,
α på A och ζ på Z; de betonade vokalerna ligger på sifferraden: ά έ ή ί ό ύ ώ
på 1-7, ϊ ϋ på 8 och 9, ΐ ΰ på 0 och +. Skift ger versalerna.

SKÄRMTANGENTBORDET
Öppna: välj lexikon 1 (till exempel Svenska-Ryska) och svara Ja på frågan
om teck.tab, eller välj menyn Tangentbord, Enbytesbord (ett tecken per
tangent) eller Tvåbytesbord (två tangenter per tecken). Tangentbordet visas
ovanför Utfilrutan, med det svenska tangentbordets bokstäver bredvid
tangenterna. I ett tvåbyteslexikon (Svenska-Japanska) skrivs varje tecken
med två koder; där öppnas inte Enbytesbord, och programmet säger varför.

Skriva: markören står i den lilla inmatningsrutan uppe till höger. Skriv som
vanligt på ditt eget tangentbord: varje tangent ger det tecken som står på
skärmtangenten på samma plats, till exempel ger g och h п och р på det ryska
tangentbordet. Tecknet skrivs in i Utfilrutan där markören står. Du kan
också klicka på skärmtangenterna.
Shift: håll ned Shift så visar tangenterna det övre lagret (versalerna), och
det du skriver eller klickar tar det; släpp Shift så kommer gemenerna
tillbaka.
Blanksteg och punkt skrivs i Utfilrutan och markören går tillbaka till
rutan; Enter ger en ny rad.
Rätta: Backsteg, Delete, piltangenterna, Home och End som du skriver i den
lilla rutan verkar i Utfilrutan, så ett skrivfel rättas utan att du lämnar
tangentbordet. Klickar du i Utfilrutan och skriver där stannar markören i
Utfilrutan tills du klickar i den lilla rutan igen; Shift i en annan ruta
(till exempel Inordrutan eller en panel) flyttar inte markören.

,, och siffrorna fungerar som vanligt: kommatecken går vidare till
Utfilrutan och markören stannar där, så ,,hund och siffran 1-3 skrivs i
Utfilrutan och ersätter ordet med förslaget (till exempel det ryska ordet).
Tecken som du klickar fram på skärmtangenterna går också genom Utfilrutans
regler: efter ,, slås ett ord som du klickar ihop upp i lexikon 1, och en
siffra väljer förslaget. Detsamma gäller ett ord som du efter ,, skriver i
den lilla rutan (klicka i den först): med Ryska-Svenska ger ,, och cj0frf
ordet собака, som slås upp; klicka sedan på förslaget. Klicka sedan i den
lilla rutan för att skriva vidare med specialtecknen.

DATORNS EGET TANGENTBORD
Du kan också skriva ryska eller grekiska med skrivbordets egen
tangentbordslayout i stället för skärmtangentbordet, till exempel efter
setxkbmap ru eller setxkbmap gr (eller layoutväljaren i skrivbordet).
Välj lexikonet och svara Ja på frågan om teck.tab, så att lexikonets tecken
gäller, och stäng sedan skärmtangentbordet med "Stäng tangentb." (eller
"Stäng spec-teck"). Då skrivs tecknen direkt i Utfilrutan, och ,, med ett
ord, siffrorna 1-7 och markering eller dubbelklick på ett ord fungerar som
vanligt i lexikonen.

Sidtangenterna: på enbytesbordet bläddrar < genom fyra sidor med
teckenkoderna själva (64 koder per sida, 32 utan och 32 med Shift).
Tangenten vid > visar sidans nummer: 0 är tabellens tecken, 1 röd, 2 blå,
3 lila, 4 turkos; en femte < går tillbaka till sida 0.
På tvåbytesbordet väljer Z, X och C sida: Z tabellen, X växlar mellan sida 2
och 1, C mellan sida 4 och 3.

Tvåbytesbordet: den första tangenten väljer ett ledbyte. "Avvaktar" visas,
det väntande tecknet står till vänster, och när du skriver tangenten i
rutan visar listan vid fönstrets högra kant de tecken ledbytet ger, med den
tangent som väljer vart och ett. Den andra tangenten skriver tecknet; ett
blanksteg skriver i stället det väntande tecknet. V, B, N och M skrivs i
Utfilrutan. Peka på en tangent så visas vad den ger, utan att något skrivs.
Klicka på listan för att göra den bredare, dubbelklicka för att fälla ihop
den.

"Stäng spec-teck" lämnar ditt eget tangentbord åt Utfilrutan
(skärmtangenterna kan fortfarande klickas); "Öppna spec-teck" slår på det
igen. "Stäng tangentb." stänger tangentbordet; ett tangentbord från menyn
ger då plats för lexikonets eget om lexikonets teck.tab anger ett, och står
kvar om lexikonet saknar teck.tab.

Vad tangenterna ger står i tangenttabellen mustecken.tab, som hämtas från
lexikon 1:s mapp, annars från programmappen eller Tillb; menyns tangentbord
använder musteck1.tab och musteck2.tab i Tillb. Tabellen läses om varje
gång ett tangentbord öppnas.

Tangenttabellens rader (kolumnerna räknas i byte från 1):
  065 ж          koden 65 (kolumn 1-3, med nollor eller blanksteg före)
                 skriver texten från kolumn 5 till radens slut.
  ,200 text      det som berättas om koden 200 (texten från kolumn 6).
  .ab X  anm.    tvåbytesbordet: bytena a och b (kolumn 2 och 3, blanksteg
                 i kolumn 4) ger texten från kolumn 5 till och med det
                 första av två blanksteg; resten är en anmärkning.
  .a007 Y  anm.  ledbyten a med koden 007 (kolumn 3-5) ger texten från
                 kolumn 7 fram till de två blankstegen.
OBS: en rad av den sista sorten utan anmärkning tappar sitt sista tecken.
Avsluta därför värdet med ett blanksteg eller en anmärkning.
Andra rader är kommentarer. Ett par som tabellen saknar, med a från 192,
blir tecknet med kodpunkten a × 256 + b plus lexikonets förskjutning.

Kodomvandling (KodOmv.tab) byter ut tecken medan du skriver;
"Öppna kodomvandling" slår på den och "Stäng kodomvandling" av den.
Den KodOmv.tab som följer med i Tillb skriver ryska bokstäver: a-p ger
а б ц д е ф г х и й к л м н о п och A-P samma bokstäver som versaler.
Tangenterna q-z omvandlas inte, så Shift+Q till Shift+Z ger de gemena
я р с т у в ш ж ы з. å ä ö ger ю э ч och Å Ä Ö ger щ ъ ь.
Filens första rader förklarar den; en KodOmv.tab i lexikon 1:s mapp
gäller före den i Tillb.

Musskrift (menyn Musskrift) skriver tecken med musen ur ett rutnät med
128 rutor, samma tecken som tangenttabellen ger tangentbordet. Vänstra
halvan har koderna 64-127 och högra 192-255; för musen över "Sh", så visas
0-63 och 128-191 i stället (ruta 1, koden 0, blir lila: den växlar mellan
en- och tvåbytestecken). "Hex" visar rutornas koder, "Tecken" tecknen igen.
Klickläge: peka på en ruta så visas tecknet i mitten, klicka så skrivs det.
"MoveMod" ger rörelseläge, där du inte klickar alls: för musen utåt från
mitten så gulmarkeras tecknet; vänd tillbaka mot mitten (eller till den
grå remsan i mitten) så skrivs det tecken du nådde längst ut. Över "Stäng"
eller "Hex" släpps tecknet utan att skrivas. "TB2" gör två valda koder
till ett tecken: koden L och sedan T ger tecknet L × 256 + T.
Tangenttabellerna kan också prövas med ordvik-lex keytable och keylookup.)";

// The figures hang together and must be changed together. A hex line holds 32 bytes, each written
// as two digits and a space, which makes 96 characters, and the final dot makes the 97 that
// HexToBy asks of the first line. A block of 2048 bytes divided by 32 gives the 64 lines
// mentioned. The hacker view is a separate layout with 16 bytes a row, so these sums don't apply
// to it.
constexpr std::string_view kByToHex =
    R"(BYTOHEX  (dubbelklicka för att stänga)

Hexverktygen visar och ändrar en fil byte för byte som hexadecimal text
i Utfilrutan.

ByToHex: filens byte läggs till sist i Utfilrutan som rader med 32 byte,
två hexsiffror per byte (0A, FF) och ett mellanslag efter varje par; med
"Med ASCII-tecken" står i stället tecknet där, med "Bara små bokstäver"
bara bokstäverna a-z. Raden slutar med punkt.
HexToBy: hextexten i Utfilrutan skrivs som en fil. Första raden måste vara
en hexrad (97 tecken, punkt sist), annars avbryts åtgärden. Ändra bara
siffrorna och behåll radernas längd, så hamnar varje byte på sin plats.
Kopiera block: ett block på 2 kB (2048 byte) av en fil blir 64 hexrader.
Klistra block: hexraderna överst i Utfilrutan ersätter ett block i en
kopia av filen; ett block efter filens slut läggs till sist.
Visa Hackerbild (menyn Arkiv) visar en del av en fil som hex och tecken,
16 byte per rad. Ändra siffrorna i hexrutan och välj "Spara som": tar du
bort eller lägger till par blir filen kortare eller längre.
Hextexten kan sparas som vanlig text. Utskrift finns ännu inte i programmet.)";

// One row for each help text: memo name, opening command, title and text. A new topic needs a row
// here, a larger array size, a memo member in HelpMemos and a line in Find; if the name is missing
// from Find, the constructor follows a null pointer at start-up. The order matters to Esc, which
// hides the first visible memo in this order: with Wubi and Bruksanvisning both open,
// Bruksanvisning closes first, whichever was opened last. Each command should appear once, since
// the menu click stops at the first match.
constexpr std::array<HelpTopic, 8> kTopics{{
    {"MemoBruks", Command::Bruks1, "Bruksanvisning", kBruks},
    {"MemoLexhant", Command::Lexhant1, "Lexikonhantering", kLexhant},
    {"MemoHProg", Command::HProg1, "Hjälpprogram", kHProg},
    {"MemoWubi", Command::wubi, "Wubi", kWubi},
    {"MemoInternet", Command::MenuItem1, "Internet", kInternet},
    {"MemoFrasmod", Command::FrasMod1, "Om Frasmod", kFrasmod},
    {"MemoTbord", Command::Tbordbruk1, "Tangentbord", kTbord},
    {"MemoByToHex", Command::ByToHexbruk1, "ByToHex", kByToHex},
}};

// Splits the text at its line feeds into one memo line each, without the line feed itself. An
// empty text still gives one empty line, and a text that ended with a line feed would get an empty
// last line.
void FillLines(MemoControl& memo, std::string_view text) {
  // Old lines are dropped first, so filling a memo again replaces its text instead of adding to
  // it.
  memo.Lines.clear();
  size_t start = 0;
  while (true) {
    const size_t end = text.find('\n', start);
    // For the text "ab", line feed, "cd", the first round finds the line feed at 2 and takes two
    // characters from 0; the next starts at 3 and finds none. The length is then far too large,
    // and substr cuts it at the end of the text, which gives "cd".
    memo.Lines.emplace_back(text.substr(start, end - start));
    // The test has to come after the line is stored, or the last line would be lost, and before
    // start is moved: npos + 1 wraps to 0, and the split would begin again from the top without
    // end.
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
}

}  // namespace

// The span points into the constant table, so it stays valid for the whole run and callers needn't
// copy it.
std::span<const HelpTopic> HelpTopics() {
  return kTopics;
}

// Fills the memos up front so that opening one later needs no text work, and puts them in the
// hidden state the program starts with.
HelpMemos::HelpMemos() {
  for (const HelpTopic& topic : kTopics) {
    // The pointer is used untested because the name comes from the table itself; this holds only
    // while every Memo name in kTopics has its entry in the const Find.
    MemoControl* memo = Find(topic.Memo);
    FillLines(*memo, topic.Text);
    memo->Visible = false;
  }
}

MemoControl* HelpMemos::Find(std::string_view memo) {
  // Borrows the const overload so that the list of names exists once. Without as_const the call
  // would choose this same function and recurse without end. Casting the const away is allowed
  // because this overload runs only on an object that isn't const.
  return const_cast<MemoControl*>(std::as_const(*this).Find(memo));
}

const MemoControl* HelpMemos::Find(std::string_view memo) const {
  // The list is built on each call because it holds addresses of this object's own members; a
  // static list would keep pointing at the first object that asked. That is also why the shared
  // table kTopics holds names and not pointers.
  const std::array<std::pair<std::string_view, const MemoControl*>, 8> byName{{
      {"MemoBruks", &MemoBruks},
      {"MemoLexhant", &MemoLexhant},
      {"MemoHProg", &MemoHProg},
      {"MemoWubi", &MemoWubi},
      {"MemoInternet", &MemoInternet},
      {"MemoFrasmod", &MemoFrasmod},
      {"MemoTbord", &MemoTbord},
      {"MemoByToHex", &MemoByToHex},
  }};
  // The comparison is exact, capitals included: MemoFrasmod is found, but MemoFrasMod, spelled
  // like the command FrasMod1, is not.
  for (const auto& [name, control] : byName) {
    if (name == memo) return control;
  }
  // An unknown name gives null, which callers taking a name from outside the table have to test
  // for, as the double-click does.
  return nullptr;
}

// Opens the text that belongs to the command. It doesn't toggle: a second click leaves the memo
// visible, and other help texts that are open stay open, so several can be visible at once.
bool HelpMenuClick(HelpMemos& memos, Command command) {
  for (const HelpTopic& topic : kTopics) {
    if (topic.MenuCommand != command) continue;
    // No null test is needed here, since the constructor has already looked up and used the same
    // names.
    memos.Find(topic.Memo)->Visible = true;
    return true;
  }
  // False tells RunCommand that this is no help command, so that it goes on to the spelling
  // languages.
  return false;
}

void HelpMemoDblClick(HelpMemos& memos, std::string_view memo) {
  // Only the flag changes, so the lines are still there the next time the menu opens the memo. A
  // name that matches no memo is ignored.
  if (MemoControl* control = memos.Find(memo)) control->Visible = false;
}

}  // namespace ordvik
