#pragma once
// The canvas and image size dialogs opened on an image as their owner does.

#include "../controls/dialog_fixture.h"

template <class Dialog>
class SizeDialogFixture : public DialogFixture<Dialog> {
protected:
    Dialog& Open(int width, int height, int dpi = 72)
    {
        Dialog& d = this->Make();
        d.imageSize = CGeoSize(width, height);
        d.resolution = dpi;
        d.InitDialog();
        d.show();
        return d;
    }
};
