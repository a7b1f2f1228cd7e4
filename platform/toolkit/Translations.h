#pragma once

// Makes the toolkit's own texts (the file and folder dialogs, the boxes' buttons) Japanese, as
// the rest of the interface is, whatever the user's locale. Without the translation files
// installed the texts stay as they are.
void installJapaneseToolkitTexts();
