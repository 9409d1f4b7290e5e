#include "tools/kitgallery/gallery.h"

// The pages of the kit's dialogs and message boxes.
void Gallery::registerDialogPages() { }
