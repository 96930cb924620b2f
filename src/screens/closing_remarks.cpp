/*
 * Holds the remarks that close a ride and picks one by how far the rider got. ClosingRemarkIndex
 * turns progress into a position in ClosingRemarks and keeps it inside the array, so a caller can
 * use the result directly as an index. The texts carry their own line breaks, and umlauts are
 * written as single-byte hex escapes. A string is split after such an escape when the next letter
 * is also a hex digit, because C++ would otherwise read that letter as part of the escape.
 */
#include "screens/result_screen.h"

namespace {

// The array is defined further down, so sizeof relies on the header declaring it with its size.
constexpr int16_t kRemarkCount = sizeof ClosingRemarks / sizeof ClosingRemarks[0];

}  // namespace

// One remark for every five steps of progress, the last for reaching the goal.
const char* const ClosingRemarks[21] = {
    "Aller Anfang ist schwer, aber sooo...\n"
    "schwer nun auch wieder nicht.\n"
    "Am besten versuchst Du's gleich nochmal.",
    "Kaum bist Du losgefahren, versagt auch\n"
    "schon die Lenkung.\n"
    "Ob wir das wirklich glauben sollen?",
    "Nur keine Panik! Unsere Hindernisse\n"
    "bei\xE1"
    "en nicht. Aber Du solltest sie auch\n"
    "nicht unn\x94tig reizen.",
    "Das klappt ja schon ganz gut.\n"
    "Noch besser w\x84r's, Du w\x81rdest\n"
    "ALLEN Hindernissen ausweichen.",
    "Wie bitte? Die Cursortasten auf Deiner\n"
    "Tastatur sind spurlos verschwunden?\n"
    "Sachen gibt's!",
    "Du wirst ja direkt \x81"
    "berm\x81tig. Oder\n"
    "wie kamst Du auf die Idee, das Ganze\n"
    "einmal freih\x84ndig zu probieren?",
    "Hey -  das tut auch unseren Hindernissen\n"
    "weh, wenn Du st\x84ndig volle Kanne\n"
    "dagegen bretterst.",
    "Was sagst Du? Dein Beifahrer hat\n"
    "Dich abgelenkt? Du willst uns doch\n"
    "nicht an der Nase herumf\x81hren?",
    "Wow - war das ein starker Abgang!\n"
    "Daf\x81r h\x84ttest Du eigentlich einen\n"
    "Extrapunkt verdient.",
    "Kaum hast Du die H\x84lfte geschafft, l\x84\xE1t\n"
    "Du vor lauter Begeisterung einfach den\n"
    "Lenker los.",
    "Klasse Kondition! Nur mit dem\n"
    "Reaktionsverm\x94gen hapert's noch ein\n"
    "bi\xE1"
    "chen. Aber das wird schon.",
    "Erwischt! Du hast heimlich in unserer\n"
    "Zeitung gebl\x84ttert - anstatt Dich auf die\n"
    "Stra\xE1"
    "e zu konzentrieren.",
    "Du wirst ja immer besser. Wenn das\n"
    "so weitergeht, schaffst Du's am Ende\n"
    "noch bis zum Ziel.",
    "Tolle Beinarbeit! Doch solltest Du Dir\n"
    "nicht immer die Augen zuhalten, sobald\n"
    "ein Hindernis am Horizont erscheint.",
    "Das war rekordverd\x84"
    "chtig! Und diesen\n"
    "st\x94rrischen Drahtesel bekommst Du\n"
    "bestimmt gleich auch noch in den Griff.",
    "Du bist wohl ein Sammler und J\x84ger?\n"
    "St\x84ndig versuchst Du eins unserer\n"
    "Hindernisse zu erwischen!",
    "Nur nicht den Mut verlieren.\n"
    "Schlie\xE1lich ist der Weg das Ziel und dem\n"
    "warst Du gerade ganz sch\x94n nahe.",
    "Glaub' uns: Keins unserer Hindernisse\n"
    "weicht von der Stelle - auch wenn Du\n"
    "noch so laut <Aus dem Weg!> rufst.",
    "Ausgerechnet jetzt mu\xE1te Dir dieses\n"
    "d\x84mliche Teil in die Quere kommen.\n"
    "Nicht z\x94gern: Zahl es ihm heim!",
    "Mal ehrlich: Du hast Dich in dieses\n"
    "kleine Hindernis verguckt, und deshalb\n"
    "wolltest Du unseren Pokal nicht, oder?",
    "Spitzenm\x84\xE1ig! Nichts konnte Dich aufhalten,\n"
    "und unsere Abonnenten haben p\x81nktlich ihre\n"
    "aktuellen Informationen der ZEPO erhalten.",
};

int16_t ClosingRemarkIndex(int16_t progress) {
  // Adding 1 moves the last step to the finish: progress 0..3 gives 0, 4 gives 1, 94..98 gives 19,
  // and only 99 in the normal range reaches 20.
  const int16_t index = static_cast<int16_t>((progress + 1) / 5);
  // Division rounds towards zero, so this takes effect only from progress -6 downwards.
  if (index < 0) return 0;
  // Progress of 104 or more would give 21, one past the last remark.
  if (index >= kRemarkCount) return kRemarkCount - 1;
  return index;
}
