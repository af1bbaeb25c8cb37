// Image and frame properties end to end through an image window of a
// three-frame GIF, their dialogs scripted through UiServices: what the
// dialogs set is what the document, the saved GIF (read by our reader and
// by giflib) and the close question see; values the engine cannot keep are
// refused.

#include "subview_props_fixture.h"

using namespace propstest;

TEST_F(PropsCommands, ImagePropertiesWriteTheImageAndMarkItModified)
{
    COrvelSubView* view = Animation();
    ASSERT_NE(view, nullptr);
    COrvelCmd& canvas = *view->canvas();
    ImageBoard& document = *canvas.document();
    // Snapshot taken before the dialog runs; it must start unmodified so the later modified checks
    // show that the dialog, and nothing earlier, marked the image.
    const State before = Observe(canvas);
    ASSERT_FALSE(before.modified);
    QString frameCount;
    // Runs when the Image Properties dialog opens: it reads the frame count label first, then
    // replaces the whole description, because selectAll makes the typed text overwrite what was
    // there.
    Script([&](QDialog* d) {
        frameCount = d->findChild<QLabel*>(QStringLiteral("FRAMECOUNT"))->text();
        auto* description = d->findChild<QPlainTextEdit*>(QStringLiteral("IMAGEDESC"));
        description->selectAll();
        QTest::keyClicks(description, QStringLiteral("Harbour at dusk"));
        // Clicks the loop box's indicator, which turns looping on; the test later expects looping
        // to read 1 with a count of 7.
        Toggle(d->findChild<QCheckBox*>(QStringLiteral("LOOPCHECK")));
        TypeInto(d->findChild<QLineEdit*>(QStringLiteral("ANIMATION_LOOP")), QStringLiteral("7"));
        Click(d, "OKBUTTON");
        return Result(d);
    });
    Trigger(view, V::IdImageProp);
    EXPECT_EQ(frameCount, "3");

    // The record as set directly; nothing else of the document changes.
    Doc expected = before.doc;
    expected.name = QStringLiteral("Harbour at dusk");
    expected.looping = 1;
    expected.loopCount = 7;
    EXPECT_EQ(Look(document), expected);
    // No undo step, but the close question now asks.
    EXPECT_EQ(document.UndoCount(), before.undoCount);
    EXPECT_TRUE(canvas.isModified());
    EXPECT_TRUE(view->isModified());

    // Accepted without a change: nothing to save.
    COrvelSubView* unchanged = Window(Bare);
    const State plain = Observe(*unchanged->canvas());
    Script([](QDialog* d) {
        Click(d, "OKBUTTON");
        return Result(d);
    });
    Trigger(unchanged, V::IdImageProp);
    // Two scripts have run in this test, one per window, so the second dialog did open even though
    // it changed nothing.
    EXPECT_EQ(ui().dialogsRun, 2);
    EXPECT_EQ(Observe(*unchanged->canvas()), plain);
    Close(unchanged);
    Close(view);
}

TEST_F(PropsCommands, FramePropertiesChosenInTheDialogAreWhatTheGifKeeps)
{
    COrvelSubView* view = Animation();
    ASSERT_NE(view, nullptr);
    COrvelCmd& canvas = *view->canvas();
    ImageBoard& document = *canvas.document();
    ASSERT_EQ(document.FrameCount(), 3);
    ASSERT_EQ(document.CurrentFrame(), 1);
    const State before = Observe(canvas);
    // Read the same way Look reads it; these values come from the GIF written by Animation, where
    // Control(0x05, 20, 3) gives a delay of 20, kept here as 200.
    FramePropRecord original;
    document.FrameProperties(original, false, -1);
    ASSERT_EQ(original.offsetX, 1);
    ASSERT_EQ(original.delay, 200);
    ASSERT_EQ(original.transparentIndex, 3u);

    // The builder's palette: entry i is (7i, 3i, 255 - i); entry 5 for transparency.
    Script([](QDialog* d) {
        TypeInto(d->findChild<QLineEdit*>(QStringLiteral("OffisetXEdit")), QStringLiteral("3"));
        TypeInto(d->findChild<QLineEdit*>(QStringLiteral("OffsetYEdit")), QStringLiteral("2"));
        TypeInto(d->findChild<QLineEdit*>(QStringLiteral("DelayTimeEdit")), QStringLiteral("370"));
        TypeInto(d->findChild<QLineEdit*>(QStringLiteral("NameEdit")), QStringLiteral("dusk"));
        // Ticking recover screen selects kDisposalRestore, which giflib later reports as GIF
        // disposal 2.
        Toggle(d->findChild<QCheckBox*>(QStringLiteral("RECOVERSCREEN")));
        Click(d, "TRANSCOLORBUTTON");
        Click(d, "OKBUTTON");
        return Result(d);
    });
    Script([](QDialog* d) {
        // With palette entry i at (7i, 3i, 255 - i), entry 5 is (35, 15, 250), so the transparent
        // index becomes 5.
        PickRgb(As<CDlgColor>(d)->m_picker, 35, 15, 250);
        Click(d, "OKBUTTON");
        return Result(d);
    });
    Trigger(view, V::IdFrameProperty);
    // Both queued scripts were used, so each dialog opened exactly once.
    EXPECT_TRUE(ui().dialogs.empty());

    // Starts from the original so that every field the dialog should leave alone must match. The
    // name is zero-filled before the copy so the byte compare also covers the bytes after the
    // terminator.
    FramePropRecord chosen = original;
    chosen.offsetX = 3;
    chosen.offsetY = 2;
    chosen.delay = 370;
    chosen.disposal = CDlgFrameProp::kDisposalRestore;
    chosen.transparentIndex = 5;
    chosen.name.fill(0);
    std::strcpy(chosen.name.data(), "dusk");
    FramePropRecord now;
    document.FrameProperties(now, false, -1);
    EXPECT_EQ(std::memcmp(&now, &chosen, sizeof now), 0);
    EXPECT_EQ(canvas.undoName(), "FrameProperty");
    EXPECT_TRUE(canvas.isModified());
    // The canvas command on a copy of the file does the same.
    {
        COrvelSubView* copy = Animation();
        ASSERT_NE(copy, nullptr);
        // The block is one int holding the subcommand, then the record's bytes; executeCommand is
        // given its length in bytes.
        std::vector<int32_t> block(1 + sizeof chosen / 4);
        block[0] = FrameCmdProperties;
        std::memcpy(&block[1], &chosen, sizeof chosen);
        copy->canvas()->beginUndoStep(UndoIdFrameProperty, UndoPosition);
        copy->canvas()->executeCommand(CanvasFrame, block.data(), int(block.size() * 4));
        EXPECT_EQ(Look(*copy->canvas()->document()), Look(document));
        Close(copy);
    }

    // Saved to GIF and read back by our reader and by giflib.
    ASSERT_TRUE(canvas.writeImageFile(Path("saved.gif"), FileTypeGif));
    IMAGEFILEINFO info;
    // Our own reader loads the saved file, builds a new board from it, and moves to the middle
    // frame to read its record.
    ASSERT_EQ(LoadGif(Path("saved.gif"), info, nullptr, 0), CodecError::Ok);
    ImageBoard reread;
    ASSERT_EQ(reread.CreateFromFileInfo(std::move(info)), CodecError::Ok);
    ASSERT_EQ(reread.FrameCount(), 3);
    reread.GotoFrame(1, 0);
    FramePropRecord ours;
    reread.FrameProperties(ours, false, -1);
    EXPECT_EQ(ours.offsetX, 3);
    EXPECT_EQ(ours.offsetY, 2);
    EXPECT_EQ(ours.delay, 370);
    // Only the bits under kDisposalMask are compared, so any other bits the reader sets in the
    // field don't matter.
    EXPECT_EQ(ours.disposal & CDlgFrameProp::kDisposalMask, CDlgFrameProp::kDisposalRestore);
    EXPECT_EQ(ours.transparentIndex, 5u);

    QFile saved(Path("saved.gif"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    codectest::GifFile gif;
    ASSERT_TRUE(codectest::DecodeWithGiflib(saved.readAll(), gif));
    ASSERT_EQ(gif.frames.size(), 3u);
    const codectest::GifFrame& frame = gif.frames[1];
    EXPECT_EQ(frame.left, 3);
    EXPECT_EQ(frame.top, 2);
    // 370 in the record becomes 37 in the file, because GIF stores the delay in hundredths of a
    // second.
    EXPECT_EQ(frame.delay, 37);
    EXPECT_EQ(frame.disposal, 2);   // restore to the background
    EXPECT_EQ(frame.transparent, 5);
    // The other frames keep theirs.
    EXPECT_EQ(gif.frames[0].delay, 10);
    EXPECT_EQ(gif.frames[2].left, 2);

    // One undo brings back the whole earlier document and removes the step from the undo count.
    view->slotEditUndo();
    EXPECT_EQ(Observe(canvas).doc, before.doc);
    EXPECT_EQ(document.UndoCount(), before.undoCount);
    Close(view);
}

// A new image's frame and a frame added to it have a delay of 0, the
// dialog's own default: OK with it still sets everything else.
TEST_F(PropsCommands, FramePropertiesOfANewFrameOfDelayZeroAreSet)
{
    // Each case uses its own fresh window, so the added frame's run does not see changes from the
    // first run.
    for (const bool added : {false, true}) {
        SCOPED_TRACE(added ? "an added frame" : "a new image's frame");
        COrvelSubView* view = Window(Bare);
        COrvelCmd& canvas = *view->canvas();
        ImageBoard& document = *canvas.document();
        if (added)
            Trigger(view, V::IdFrameAdd);
        ASSERT_EQ(document.FrameCount(), added ? 2 : 1);
        const State before = Observe(canvas);
        FramePropRecord original;
        document.FrameProperties(original, false, -1);
        ASSERT_EQ(original.delay, 0);
        QString shownDelay;
        // Captures the delay the dialog shows. A delay of 0 must be accepted without a warning.
        Script([&](QDialog* d) {
            shownDelay = d->findChild<QLineEdit*>(QStringLiteral("DelayTimeEdit"))->text();
            TypeInto(d->findChild<QLineEdit*>(QStringLiteral("DpiEdit")), QStringLiteral("150"));
            TypeInto(d->findChild<QLineEdit*>(QStringLiteral("NameEdit")), QStringLiteral("fresh"));
            Click(d, "OKBUTTON");
            return Result(d);
        });
        Trigger(view, V::IdFrameProperty);
        EXPECT_EQ(shownDelay, QStringLiteral("0"));
        EXPECT_TRUE(ui().warnings.empty());

        // The delay stays 0, and the unticked box gives kDisposalLeave, so only the resolution,
        // disposal and name change.
        FramePropRecord chosen = original;
        chosen.resolution = 150;
        // Unticked "recover screen": the frame is left in place.
        chosen.disposal = CDlgFrameProp::kDisposalLeave;
        chosen.name.fill(0);
        std::strcpy(chosen.name.data(), "fresh");
        FramePropRecord now;
        document.FrameProperties(now, false, -1);
        EXPECT_EQ(std::memcmp(&now, &chosen, sizeof now), 0);
        EXPECT_EQ(document.UndoCount(), before.undoCount + 1);
        EXPECT_EQ(canvas.undoName(), "FrameProperty");
        EXPECT_TRUE(canvas.isModified());
        view->slotEditUndo();
        EXPECT_EQ(Observe(canvas).doc, before.doc);
        Close(view);
    }
}

// A lone frame always sits at the canvas's corner: an offset typed for it
// and OK change nothing, so no step and no modified mark, whichever of its
// planes is worked on (once OK has given the frame the disposal it writes).
TEST_F(PropsCommands, AnOffsetTypedForALoneFrameChangesNothing)
{
    COrvelSubView* view = Window(Bare);
    COrvelCmd& canvas = *view->canvas();
    ImageBoard& document = *canvas.document();
    // Queues an OK run of the frame dialog; passing a null x leaves the offset fields untouched.
    const auto ok = [this](const char* x, const char* y) {
        Script([=](QDialog* d) {
            if (x) {
                TypeInto(d->findChild<QLineEdit*>(QStringLiteral("OffisetXEdit")), QLatin1String(x));
                TypeInto(d->findChild<QLineEdit*>(QStringLiteral("OffsetYEdit")), QLatin1String(y));
            }
            Click(d, "OKBUTTON");
            return Result(d);
        });
    };
    // Runs on the image plane first, then adds an alpha channel to the frame and switches to it.
    for (const int channel : {0, 1}) {
        SCOPED_TRACE(channel);
        if (channel == 1) {
            ASSERT_EQ(document.AddChannelToCurrent(), 1);
            document.ChangeChannel(1);
            ASSERT_EQ(document.CurrentChannel(), 1);
        }
        // A first plain OK gives the frame the disposal it writes, so the snapshot taken next
        // already includes that change.
        ok(nullptr, nullptr);
        Trigger(view, V::IdFrameProperty);
        const State before = Observe(canvas);
        // Past a plane's side too: the frame still sits at the corner.
        for (const auto& [x, y] : {std::pair("5", "-3"), std::pair("70000", "-70000")}) {
            ok(x, y);
            Trigger(view, V::IdFrameProperty);
            EXPECT_TRUE(ui().dialogs.empty());
            EXPECT_TRUE(ui().warnings.empty());
            // State compares the document together with the undo count, undo name and modified
            // flag.
            EXPECT_EQ(Observe(canvas), before);
        }
    }
    Close(view);
}

TEST_F(PropsCommands, FramePropertiesTheEngineCannotKeepAreRefused)
{
    const struct {
        const char* edit;
        const char* text;
        const char* warning;
    } rows[] = {
        {"DelayTimeEdit", "100001", "SIDS_DELAYMAXOVER"},
        {"DelayTimeEdit", "-1", "SIDS_DELAYMAXOVER"},
        {"DpiEdit", "0", "IDS_DPI_TOO_SMALL"},
        {"OffisetXEdit", "70000", "IDS_OFFSET_RANGE"},
        // Within a plane's side, but the canvas of the three frames would pass it.
        {"OffisetXEdit", "65530", "IDS_OFFSET_RANGE"},
        {"OffsetYEdit", "-65530", "IDS_OFFSET_RANGE"},
    };
    COrvelSubView* view = Animation();
    ASSERT_NE(view, nullptr);
    const State before = Observe(*view->canvas());
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        // Cleared for each row, so the size check counts only this row's warning.
        ui().warnings.clear();
        bool stayedOpen = false;
        // OK with a refused value leaves the dialog open and not accepted. Cancel then closes it,
        // so the script returns a rejected result.
        Script([&](QDialog* d) {
            TypeInto(d->findChild<QLineEdit*>(QLatin1String(row.edit)), QLatin1String(row.text));
            Click(d, "OKBUTTON");
            stayedOpen = d->result() != QDialog::Accepted;
            Click(d, "CANCELBUTTON");
            return Result(d);
        });
        Trigger(view, V::IdFrameProperty);
        EXPECT_TRUE(stayedOpen);
        ASSERT_EQ(ui().warnings.size(), 1u);
        EXPECT_EQ(ui().warnings[0].text, QLatin1String(row.warning));
        // Every refused row leaves the document, undo history and modified flag as they were.
        EXPECT_EQ(Observe(*view->canvas()), before);
    }
    Close(view);
}

TEST_F(PropsCommands, TheFrameCabinetAndCtrlReturnOpenFrameProperties)
{
    COrvelSubView* view = Animation();
    ASSERT_NE(view, nullptr);
    std::vector<int> frames;
    // Each dialog opened records the frame it was given and is rejected, so nothing changes. Both
    // routes must report frame 1, which Animation made current.
    const auto script = [&] {
        Script([&](QDialog* d) {
            frames.push_back(As<CDlgFrameProp>(d)->record.currentFrame);
            return int(QDialog::Rejected);
        });
    };
    script();
    g_mainEdit->FrameCommand(CCabinetFrame::FrameProperty, 0);
    script();
    QTest::keySequence(view->canvas(), QKeySequence(QStringLiteral("Ctrl+Return")));
    EXPECT_EQ(frames, (std::vector<int>{1, 1}));
    Close(view);
}

TEST_F(PropsCommands, FramePropertiesUndoWholeWhileTheAlphaChannelIsWorkedOn)
{
    // The middle frame's transparent colour gave it an alpha channel.
    COrvelSubView* view = Animation();
    ASSERT_NE(view, nullptr);
    COrvelCmd& canvas = *view->canvas();
    ImageBoard& document = *canvas.document();
    ASSERT_TRUE(document.HasChannel(-1));
    // Run first with the image plane worked on, then with the alpha plane.
    for (const int channel : {0, 1}) {
        SCOPED_TRACE(channel);
        document.ChangeChannel(channel);
        const State before = Observe(canvas);
        FramePropRecord alphaBefore;
        // The record at PlaneIndex(-1, 1) is read before and after, to check that undo also
        // restores it.
        document.FrameProperties(alphaBefore, false, document.PlaneIndex(-1, 1));
        Script([](QDialog* d) {
            TypeInto(d->findChild<QLineEdit*>(QStringLiteral("DelayTimeEdit")), QStringLiteral("370"));
            TypeInto(d->findChild<QLineEdit*>(QStringLiteral("OffisetXEdit")), QStringLiteral("4"));
            TypeInto(d->findChild<QLineEdit*>(QStringLiteral("NameEdit")), QStringLiteral("moved"));
            Click(d, "OKBUTTON");
            return Result(d);
        });
        // Calls the slot directly rather than the action, so no enabled check applies.
        view->slotFrameProperty();
        FramePropRecord now;
        document.FrameProperties(now, false, -1);
        ASSERT_EQ(now.delay, 370);
        ASSERT_EQ(now.offsetX, 4);

        // A single undo must restore the image record and the alpha record together.
        view->slotEditUndo();
        EXPECT_EQ(Observe(canvas).doc, before.doc);
        EXPECT_EQ(document.UndoCount(), before.undoCount);
        FramePropRecord alphaAfter;
        document.FrameProperties(alphaAfter, false, document.PlaneIndex(-1, 1));
        EXPECT_EQ(std::memcmp(&alphaAfter, &alphaBefore, sizeof alphaAfter), 0);
    }
    Close(view);
}

TEST_F(PropsCommands, AFramePlacedPastTheLeftEdgeIsUndoneWithEveryOtherFramesPlace)
{
    COrvelSubView* view = Animation();
    ASSERT_NE(view, nullptr);
    COrvelCmd& canvas = *view->canvas();
    ImageBoard& document = *canvas.document();
    // Collects the plane 0 offsets of every frame, so the check covers frames other than the one
    // edited.
    const auto Offsets = [&] {
        std::vector<std::pair<int, int>> offsets;
        for (int frame = 0; frame < document.FrameCount(); ++frame) {
            FramePropRecord record;
            document.FrameProperties(record, false, document.PlaneIndex(frame, 0));
            offsets.emplace_back(record.offsetX, record.offsetY);
        }
        return offsets;
    };
    const auto before = Offsets();
    const State state = Observe(canvas);
    Script([](QDialog* d) {
        // The middle frame sits at x 1 (Image(1, 1, ...)); -6 puts it past the left edge.
        TypeInto(d->findChild<QLineEdit*>(QStringLiteral("OffisetXEdit")), QStringLiteral("-6"));
        Click(d, "OKBUTTON");
        return Result(d);
    });
    view->slotFrameProperty();
    // The other frames moved right to keep every offset at 0 or more.
    ASSERT_NE(Offsets(), before);

    // One undo must bring back every frame's offset, not just the edited frame's.
    view->slotEditUndo();
    EXPECT_EQ(Offsets(), before);
    EXPECT_EQ(Observe(canvas).doc, state.doc);
    Close(view);
}
