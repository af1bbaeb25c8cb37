<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB">
<context>
    <name>COrvelMainWindow</name>
    <message>
        <source>TITLE</source>
        <translation>Orvel</translation>
    </message>
    <message>
        <source>VERSION</source>
        <translation>0.1</translation>
    </message>
    <message>
        <source>FILE</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>VIEW</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>MENUHELP</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>ID_FILE_NEW</source>
        <translation>&amp;New...</translation>
    </message>
    <message>
        <source>ID_EDIT_PASTENEW</source>
        <translation>Paste as New &amp;Image</translation>
    </message>
    <message>
        <source>ID_FILE_OPEN</source>
        <translation>&amp;Open...</translation>
    </message>
    <message>
        <source>ID_FILE_OPENTHUMB</source>
        <translation>Open &amp;Thumbnail Browser</translation>
    </message>
    <message>
        <source>ID_FILE_SAVEALL</source>
        <translation>Save &amp;All</translation>
    </message>
    <message>
        <source>ID_FILE_MRU_FILE</source>
        <translation>&amp;Recent Files</translation>
    </message>
    <message>
        <source>ID_FILE_CLOSEALL</source>
        <translation>&amp;Close All</translation>
    </message>
    <message>
        <source>ID_APP_EXIT</source>
        <translation>&amp;Quit</translation>
    </message>
    <message>
        <source>ID_HELP_FINDER</source>
        <translation>&amp;Help Contents</translation>
    </message>
    <message>
        <source>ID_APP_ABOUT</source>
        <translation>&amp;About Orvel</translation>
    </message>
    <message>
        <source>ID_HELP_ONLINE</source>
        <translation>Orvel on the &amp;Web</translation>
    </message>
    <message>
        <source>IDS_ABOUT</source>
        <translation>About Orvel</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>IDS_ABOUT_LINE2</source>
        <translation>A raster image editor and thumbnail browser</translation>
    </message>
    <message>
        <source>IDS_ABOUT_LINE3</source>
        <translation>for X11 desktops, built on Qt 6.</translation>
    </message>
    <message>
        <source>IDS_ABOUT_LINE4</source>
        <translation>Press F1 in any window for help.</translation>
    </message>
    <message>
        <source>IDS_SAVE_TITLE</source>
        <translation>Save Image As</translation>
    </message>
    <message>
        <source>IDS_SAVE_FILE_FILTER</source>
        <translation>Orvel images (*.bi);;GIF images (*.gif);;BMP images (*.bmp);;JPEG images (*.jpg *.jpeg);;PNG images (*.png);;XPM images (*.xpm);;XBM images (*.xbm);;PNM images (*.pnm);;All files (*)</translation>
    </message>
    <message>
        <source>IDS_NO_BROWSER</source>
        <translation>No web browser could be started to show %.</translation>
    </message>
    <message>
        <source>CANCEL</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>HELP</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>SHADOW</source>
        <translation>Drop Shadow</translation>
    </message>
    <message>
        <source>EMBOSS</source>
        <translation>Emboss</translation>
    </message>
    <message>
        <source>DENSITY</source>
        <translation>Density</translation>
    </message>
    <message>
        <source>FIX</source>
        <translation>Uniform</translation>
    </message>
    <message>
        <source>LINE</source>
        <translation>Linear</translation>
    </message>
    <message>
        <source>CIRCLE</source>
        <translation>Rounded</translation>
    </message>
    <message>
        <source>SIN</source>
        <translation>Soft</translation>
    </message>
    <message>
        <source>IPROPERTY</source>
        <translation>Image Properties</translation>
    </message>
    <message>
        <source>IEXP</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>DLGANI</source>
        <translation>Animation</translation>
    </message>
    <message>
        <source>REPEAT</source>
        <translation>Repeat</translation>
    </message>
    <message>
        <source>REPEAT2</source>
        <translation>times (0: for ever)</translation>
    </message>
    <message>
        <source>FRAMENUM</source>
        <translation>Frames</translation>
    </message>
</context>
<context>
    <name>SettingsTable</name>
    <message>
        <source>SIDS_SETTINGS_WRITE</source>
        <translation>The settings could not be saved to '%'. The earlier settings file was kept.</translation>
    </message>
</context>
<context>
    <name>CCabinetWidget</name>
    <message>
        <source>ID_CABINET_INFO</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>ID_CABINET_COLOR</source>
        <translation>Colour</translation>
    </message>
    <message>
        <source>ID_CABINET_BRUSH</source>
        <translation>Tools</translation>
    </message>
    <message>
        <source>ID_CABINET_FRAME</source>
        <translation>Frames</translation>
    </message>
</context>
<context>
    <name>COrvelSubView</name>
    <message>
        <source>Tool_ID_FILE_NEW</source>
        <translation>New image</translation>
    </message>
    <message>
        <source>Tool_ID_FILE_OPEN</source>
        <translation>Open image</translation>
    </message>
    <message>
        <source>Tool_ID_FILE_OPENTHUMB</source>
        <translation>Thumbnail browser</translation>
    </message>
    <message>
        <source>Tool_ID_FILE_SAVEALL</source>
        <translation>Save all images</translation>
    </message>
</context>
</TS>
