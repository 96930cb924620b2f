/*
 * Supplies the fixed texts and window records for the screens, such as the one the title screen
 * passes to OpenScreen. Each DialogItem pairs two numbers with a text, a pointer list ended by
 * nullptr gathers the items of one window, and a DialogBox ties such a list to four numbers of its
 * own. Texts and lists stay private to this file; the boxes are visible outside only because the
 * included header declares them extern, as a const object at namespace scope is otherwise local to
 * its file. The strings hold code page 437 bytes to match the font's glyph order.
 */
#include "screens/dialog_boxes.h"

namespace {

// In the font, < and > are the high quotation marks, ~ the Enter-key symbol,
// { and } the cursor-left and cursor-right keys.
const DialogItem kTitlePrompt = {66, 157, "<Auf geht's! Starten kannst Du mit ~.>"};

// The three pages share one starting point and have eleven lines apiece, blank ones included. Some
// literals are split after a hex escape because \x takes every hex digit that follows: "\xE1en"
// would be read as \xE1e, which does not fit a char.
const DialogItem kInstructionText[3] = {
    {69, 33,
     "Guten Morgen!\n"
     "\n"
     "Eigentlich wollten wir Dich ja nicht\n"
     "so fr\x81h aus dem Bett schmei\xE1"
     "en,\n"
     "aber richtige Zeitungsboten m\x81ssen\n"
     "jetzt aus den Federn.\n"
     "Denn gleich geht's auf einem flotten\n"
     "Drahtesel durch die Vorstadt.\n"
     "Deine Aufgabe besteht darin, m\x94glichst\n"
     "vielen Abonnenten auch heute wieder\n"
     "p\x81nktlich DIE ZEPO zu bringen."},
    {69, 33,
     "Mit den Cursortasten ({ und })\n"
     "kannst Du Dein Fahrrad nach links\n"
     "oder rechts lenken. Die Pfeile auf der\n"
     "Stra\xE1"
     "e zeigen Dir, wo unsere\n"
     "Abonnenten zu Hause sind. Wenn\n"
     "Du \x81"
     "ber einen Pfeil f\x84hrst, wird\n"
     "DIE ZEPO druckfrisch zugestellt.\n"
     "\n"
     "Doch Vorsicht: Der Weg steckt voller\n"
     "Hindernisse. Schon ein Zusammensto\xE1\n"
     "f\x81hrt zum Abbruch Deiner Fahrt."},
    {69, 33,
     "Und um die Spannung noch zu erh\x94hen,\n"
     "wird die Geschwindigkeit konstant\n"
     "zunehmen, je weiter Du kommst.\n"
     "\n"
     "Nun aber rauf auf den Sattel.\n"
     "Bist Du bereit?\n"
     "Dann dr\x81"
     "cke jetzt die Taste ~.\n"
     "\n"
     "\n"
     "(c) 1996 Das Die-Zepo-Team.\n"
     "Alle Rechte vorbehalten."},
};

// Labels and names share the second number, 29, and pair up by their line breaks alone: the third
// line holds "Programmierung:" here and its name there. The blank line after "Grafik:" leaves room
// for a second name, so a line added here needs one in kCreditsNames too.
const DialogItem kCreditsLabels = {74, 29,
                                   "                     CREDITS\n"
                                   "\n"
                                   "Programmierung:\n"
                                   "Grafik:\n"
                                   "\n"
                                   "Leveldesign:\n"
                                   "Text:\n"
                                   "Idee:"};
const DialogItem kCreditsNames = {169, 29,
                                  "\n"
                                  "\n"
                                  "Das Zepo-Team\n"
                                  "Die Zeichner\n"
                                  "Die Pixelmaler\n"
                                  "Die Streckenbauer\n"
                                  "Die Redaktion\n"
                                  "Das Zepo-Team"};
const DialogItem kProducerNotice = {58, 143,
                                    "              Ein Spiel des Die-Zepo-Teams\n"
                                    "f\x81r alle Leserinnen und Leser der ZEPO."};

const DialogItem kNameEntryPrompt = {70, 80,
                                     "Du hast es Dir verdient, in unsere\n"
                                     "Highscores aufgenommen zu werden:"};

const DialogItem* const kTitleItems[] = {&kTitlePrompt, nullptr};
const DialogItem* const kInstructionItems[3][2] = {
    {&kInstructionText[0], nullptr},
    {&kInstructionText[1], nullptr},
    {&kInstructionText[2], nullptr},
};
const DialogItem* const kExitItems[] = {&kCreditsLabels, &kCreditsNames, &kProducerNotice, nullptr};
const DialogItem* const kNameEntryItems[] = {&kNameEntryPrompt, nullptr};
// For windows without fixed text: the list holds just the end mark, so these boxes still point to
// a valid list.
const DialogItem* const kNoItems[] = {nullptr};

}  // namespace

const DialogBox kTitleBox = {32, 20, 16, 10, kTitleItems};
const DialogBox kInstructionBoxes[3] = {
    {32, 20, 16, 10, kInstructionItems[0]},
    {32, 20, 16, 10, kInstructionItems[1]},
    {32, 20, 16, 10, kInstructionItems[2]},
};
const DialogBox kExitBox = {40, 20, 15, 10, kExitItems};
const DialogBox kCrashBox = {32, 20, 16, 10, kNoItems};
const DialogBox kResultBox = {32, 20, 16, 10, kNoItems};
const DialogBox kNameEntryBox = {32, 20, 16, 10, kNameEntryItems};
const DialogBox kHighscoreBox = {32, 20, 16, 10, kNoItems};
