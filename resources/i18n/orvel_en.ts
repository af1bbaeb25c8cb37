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
        <source>COLOR</source>
        <translation>Colour</translation>
    </message>
    <message>
        <source>CMODEL</source>
        <translation>Colour model:</translation>
    </message>
    <message>
        <source>WSIZE</source>
        <translation>Canvas Size</translation>
    </message>
    <message>
        <source>ISIZE</source>
        <translation>Image Size</translation>
    </message>
    <message>
        <source>NWIDTH</source>
        <translation>New width:</translation>
    </message>
    <message>
        <source>NHEIGHT</source>
        <translation>New height:</translation>
    </message>
    <message>
        <source>UNIT</source>
        <translation>Unit:</translation>
    </message>
    <message>
        <source>UNITCENTI0</source>
        <translation>pixels</translation>
    </message>
    <message>
        <source>UNITCENTI1</source>
        <translation>centimetres</translation>
    </message>
    <message>
        <source>UNITCENTI2</source>
        <translation>millimetres</translation>
    </message>
    <message>
        <source>UNITCENTI3</source>
        <translation>inches</translation>
    </message>
    <message>
        <source>UNITCENTI4</source>
        <translation>points</translation>
    </message>
    <message>
        <source>UNITCENTI5</source>
        <translation>percent</translation>
    </message>
    <message>
        <source>NOWWIDTH</source>
        <translation>Current width:</translation>
    </message>
    <message>
        <source>NOWHEIGHT</source>
        <translation>Current height:</translation>
    </message>
    <message>
        <source>SYNC</source>
        <translation>Resolution (dpi):</translation>
    </message>
    <message>
        <source>RATIO2</source>
        <translation>Keep proportions</translation>
    </message>
    <message>
        <source>RATIO</source>
        <translation>Keep proportions</translation>
    </message>
    <message>
        <source>RES</source>
        <translation>Resample</translation>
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
    <message>
        <source>IDS_SIZE_TOO_SMALL</source>
        <translation>The width and height must be at least 1 pixel.</translation>
    </message>
    <message>
        <source>IDS_SIZE_TOO_LARGE</source>
        <translation>The new size is too large: each side may be at most 65535 pixels, and the picture at most 1 GiB.</translation>
    </message>
    <message>
        <source>DIV</source>
        <translation>Multiple Crop</translation>
    </message>
    <message>
        <source>SWIDTH</source>
        <translation>Cell width:</translation>
    </message>
    <message>
        <source>SHEIGHT</source>
        <translation>Cell height:</translation>
    </message>
    <message>
        <source>LINENUM</source>
        <translation>Columns:</translation>
    </message>
    <message>
        <source>ROWNUM</source>
        <translation>Rows:</translation>
    </message>
    <message>
        <source>WIDTH</source>
        <translation>Width:</translation>
    </message>
    <message>
        <source>HEIGHT</source>
        <translation>Height:</translation>
    </message>
    <message>
        <source>FILEDIV</source>
        <translation>One window per cell</translation>
    </message>
    <message>
        <source>CUT</source>
        <translation>Clip the last cell</translation>
    </message>
    <message>
        <source>CONTRAST</source>
        <translation>Brightness and Contrast</translation>
    </message>
    <message>
        <source>TYPE</source>
        <translation>Type:</translation>
    </message>
    <message>
        <source>COLORLEVEL</source>
        <translation>Levels</translation>
    </message>
    <message>
        <source>CHANNEL</source>
        <translation>Channel:</translation>
    </message>
    <message>
        <source>IDC_CHANNELNAME1</source>
        <translation>Red</translation>
    </message>
    <message>
        <source>IDC_CHANNELNAME2</source>
        <translation>Green</translation>
    </message>
    <message>
        <source>IDC_CHANNELNAME3</source>
        <translation>Blue</translation>
    </message>
    <message>
        <source>IDC_CHANNELNAME4</source>
        <translation>Red and green</translation>
    </message>
    <message>
        <source>IDC_CHANNELNAME5</source>
        <translation>Red and blue</translation>
    </message>
    <message>
        <source>IDC_CHANNELNAME6</source>
        <translation>Green and blue</translation>
    </message>
    <message>
        <source>IDC_CHANNELNAME7</source>
        <translation>All channels</translation>
    </message>
    <message>
        <source>IDC_CHANNELNAME8</source>
        <translation>Alpha channel</translation>
    </message>
    <message>
        <source>COLORGRAPHE</source>
        <translation>Tone Curve</translation>
    </message>
    <message>
        <source>GRAPHE</source>
        <translation>Curve:</translation>
    </message>
    <message>
        <source>PARAM</source>
        <translation>Parameter:</translation>
    </message>
    <message>
        <source>IDC_GRAPHNAME1</source>
        <translation>Line</translation>
    </message>
    <message>
        <source>IDC_GRAPHNAME2</source>
        <translation>Elliptic bow</translation>
    </message>
    <message>
        <source>IDC_GRAPHNAME3</source>
        <translation>Gamma</translation>
    </message>
    <message>
        <source>IDC_GRAPHNAME4</source>
        <translation>Sine wave</translation>
    </message>
    <message>
        <source>IDC_GRAPHNAME5</source>
        <translation>Saw wave</translation>
    </message>
    <message>
        <source>IDC_GRAPHNAME6</source>
        <translation>Step wave</translation>
    </message>
    <message>
        <source>IDC_GRAPHNAME7</source>
        <translation>Triangle wave</translation>
    </message>
    <message>
        <source>IDC_GRAPHNAME8</source>
        <translation>B-spline</translation>
    </message>
    <message>
        <source>ROTATE</source>
        <translation>Rotate</translation>
    </message>
    <message>
        <source>PRINTOPT</source>
        <translation>Print Options</translation>
    </message>
    <message>
        <source>BLANK2</source>
        <translation>Margins</translation>
    </message>
    <message>
        <source>LEFT</source>
        <translation>Left:</translation>
    </message>
    <message>
        <source>RIGHT</source>
        <translation>Right:</translation>
    </message>
    <message>
        <source>TOP</source>
        <translation>Top:</translation>
    </message>
    <message>
        <source>BOTTOM</source>
        <translation>Bottom:</translation>
    </message>
    <message>
        <source>ICON</source>
        <translation>Cells</translation>
    </message>
    <message>
        <source>WBLANK</source>
        <translation>Gap across:</translation>
    </message>
    <message>
        <source>HBLANK</source>
        <translation>Gap down:</translation>
    </message>
    <message>
        <source>FPRINT</source>
        <translation>Print the file names</translation>
    </message>
    <message>
        <source>EXTENTION</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>IDS_ZOOMRATIO0</source>
        <translation>Fit into the margins</translation>
    </message>
    <message>
        <source>IDS_ZOOMRATIO1</source>
        <translation>25 %</translation>
    </message>
    <message>
        <source>IDS_ZOOMRATIO2</source>
        <translation>50 %</translation>
    </message>
    <message>
        <source>IDS_ZOOMRATIO3</source>
        <translation>100 %</translation>
    </message>
    <message>
        <source>IDS_ZOOMRATIO4</source>
        <translation>200 %</translation>
    </message>
    <message>
        <source>IDS_ZOOMRATIO5</source>
        <translation>400 %</translation>
    </message>
    <message>
        <source>IDS_ZOOMRATIO6</source>
        <translation>800 %</translation>
    </message>
    <message>
        <source>IDS_PRINT_BADCELL</source>
        <translation>The cell width and height must be more than 0.</translation>
    </message>
    <message>
        <source>IDS_PRINT_BADLENGTH</source>
        <translation>Enter a length from 0 to 1000000.</translation>
    </message>
    <message>
        <source>BORDER</source>
        <translation>Border</translation>
    </message>
    <message>
        <source>PREVIEW</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>ENLARGEIMAGE</source>
        <translation>Enlarge image</translation>
    </message>
    <message>
        <source>ORIGINAL</source>
        <translation>Original:</translation>
    </message>
    <message>
        <source>RESULT</source>
        <translation>Result:</translation>
    </message>
    <message>
        <source>NOBORDERS</source>
        <translation>No borders were found in the Border folder.</translation>
    </message>
    <message>
        <source>BADBORDER</source>
        <translation>This border cannot be read.</translation>
    </message>
    <message>
        <source>PEDIT</source>
        <translation>Edit Palette</translation>
    </message>
    <message>
        <source>MODEL</source>
        <translation>Model:</translation>
    </message>
    <message>
        <source>COLORMODEL0</source>
        <translation>RGB</translation>
    </message>
    <message>
        <source>COLORMODEL1</source>
        <translation>CMYK</translation>
    </message>
    <message>
        <source>COLORMODEL2</source>
        <translation>HSV</translation>
    </message>
    <message>
        <source>FPROPERTY</source>
        <translation>Frame Properties</translation>
    </message>
    <message>
        <source>WPLACE</source>
        <translation>Horizontal position:</translation>
    </message>
    <message>
        <source>HPLACE</source>
        <translation>Vertical position:</translation>
    </message>
    <message>
        <source>TRANSP</source>
        <translation>Transparent colour:</translation>
    </message>
    <message>
        <source>BCOLOR</source>
        <translation>Background colour:</translation>
    </message>
    <message>
        <source>DPI</source>
        <translation>dpi</translation>
    </message>
    <message>
        <source>EXP</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>DELAY</source>
        <translation>Delay:</translation>
    </message>
    <message>
        <source>MMS</source>
        <translation>ms</translation>
    </message>
    <message>
        <source>RECOVERY</source>
        <translation>Restore background</translation>
    </message>
    <message>
        <source>FNUM</source>
        <translation>Frame:</translation>
    </message>
    <message>
        <source>ALPHA</source>
        <translation>Alpha channel:</translation>
    </message>
    <message>
        <source>NO</source>
        <translation>No</translation>
    </message>
    <message>
        <source>ALPHAYES</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>ALPHANO</source>
        <translation>No</translation>
    </message>
    <message>
        <source>IDS_DPI_TOO_SMALL</source>
        <translation>The resolution must be at least 1 dpi.</translation>
    </message>
    <message>
        <source>IDS_OFFSET_RANGE</source>
        <translation>The position must lie between -65535 and 65535 pixels.</translation>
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
    <message>
        <source>SIDS_DELAYMAXOVER</source>
        <translation>The delay must lie between 0 and 100000 milliseconds.</translation>
    </message>
</context>
<context>
    <name>CThumbnail</name>
    <message>
        <source>Thumbnail</source>
        <translation>Thumbnail browser </translation>
    </message>
    <message>
        <source>EDIT</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>VIEW</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>SELECT</source>
        <translation>&amp;Select</translation>
    </message>
    <message>
        <source> Path: </source>
        <translation> Path: </translation>
    </message>
    <message>
        <source>ID_DEL_FILE</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>ID_SMALL_ICON</source>
        <translation>S&amp;mall Icons</translation>
    </message>
    <message>
        <source>ID_LARGE_ICON</source>
        <translation>&amp;Large Icons</translation>
    </message>
    <message>
        <source>ID_SMALL_PIC</source>
        <translation>Small &amp;Thumbnails</translation>
    </message>
    <message>
        <source>ID_MID_PIC</source>
        <translation>&amp;Medium Thumbnails</translation>
    </message>
    <message>
        <source>ID_BIG_PIC</source>
        <translation>&amp;Big Thumbnails</translation>
    </message>
    <message>
        <source>ID_NAME_SORT</source>
        <translation>Sort by &amp;Name</translation>
    </message>
    <message>
        <source>ID_SIZE_SORT</source>
        <translation>Sort by Si&amp;ze</translation>
    </message>
    <message>
        <source>ID_DATE_SORT</source>
        <translation>Sort by &amp;Date</translation>
    </message>
    <message>
        <source>ID_NO_SORT</source>
        <translation>&amp;Unsorted</translation>
    </message>
    <message>
        <source>ID_SELECT_ALL</source>
        <translation>Select &amp;All</translation>
    </message>
    <message>
        <source>ID_SELECT_FREE</source>
        <translation>Select &amp;None</translation>
    </message>
    <message>
        <source>ID_SELECT_REVERSE</source>
        <translation>&amp;Invert Selection</translation>
    </message>
    <message>
        <source>ID_NEW_SET</source>
        <translation>&amp;Refresh</translation>
    </message>
</context>
<context>
    <name>CLibFile</name>
    <message>
        <source>SIDS_PASTE_FAILED</source>
        <translation>These files could not be pasted:
%</translation>
    </message>
    <message>
        <source>SIDS_DELETE_FILES</source>
        <translation>Delete % file(s) from the disk?</translation>
    </message>
    <message>
        <source>SIDS_DELETE_FAILED</source>
        <translation>These files could not be deleted:
%</translation>
    </message>
    <message>
        <source>SIDS_NOT_A_FILE_PATH</source>
        <translation>Not the full path of a file: %</translation>
    </message>
    <message>
        <source>SIDS_SOURCE_MISSING</source>
        <translation>No such file: %</translation>
    </message>
    <message>
        <source>SIDS_NOT_A_FILE</source>
        <translation>Not a regular file: %</translation>
    </message>
    <message>
        <source>SIDS_COPY_CANT_READ</source>
        <translation>Cannot be read: %</translation>
    </message>
    <message>
        <source>SIDS_COPY_CANT_CREATE</source>
        <translation>No file could be made in this folder for %</translation>
    </message>
    <message>
        <source>SIDS_COPY_WRITE_FAILED</source>
        <translation>Writing the copy of % failed; the disk may be full</translation>
    </message>
    <message>
        <source>SIDS_COPY_CANT_REPLACE</source>
        <translation>The copy of % could not take its name in this folder</translation>
    </message>
</context>
<context>
    <name>COrvelMainWindow</name>
    <message>
        <source>ZARNE</source>
        <translation>Replace File</translation>
    </message>
    <message>
        <source>EXIST</source>
        <translation>A file of this name already exists in the folder.</translation>
    </message>
    <message>
        <source>OFILE</source>
        <translation>Source:</translation>
    </message>
    <message>
        <source>FDATE</source>
        <translation>Date:</translation>
    </message>
    <message>
        <source>DSIZE</source>
        <translation>Size:</translation>
    </message>
    <message>
        <source>NFILE</source>
        <translation>Replaces:</translation>
    </message>
    <message>
        <source>OVERWRITE</source>
        <translation>&amp;Replace</translation>
    </message>
    <message>
        <source>OVERWRITEALL</source>
        <translation>Replace &amp;All</translation>
    </message>
    <message>
        <source>JUMP</source>
        <translation>&amp;Skip</translation>
    </message>
    <message>
        <source>JUMPALL</source>
        <translation>S&amp;kip All</translation>
    </message>
    <message>
        <source>STOP</source>
        <translation>S&amp;top</translation>
    </message>
</context>
<context>
    <name>COrvelSubView</name>
    <message>
        <source>ID_EDIT_COPY</source>
        <translation>&amp;Copy</translation>
    </message>
    <message>
        <source>ID_EDIT_PASTE</source>
        <translation>&amp;Paste</translation>
    </message>
    <message>
        <source>ID_FILE_PRINT</source>
        <translation>&amp;Print...</translation>
    </message>
    <message>
        <source>ID_FILE_PRINT_PREVIEW</source>
        <translation>Print Pre&amp;view...</translation>
    </message>
    <message>
        <source>ID_FILE_CLOSE</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>PERMISSION</source>
        <translation>You are not allowed to write this file or into this folder.</translation>
    </message>
</context>
<context>
    <name>CCabinetColor</name>
    <message>
        <source>RGB  </source>
        <translation>&amp;RGB</translation>
    </message>
    <message>
        <source>CMYK  </source>
        <translation>&amp;CMYK</translation>
    </message>
    <message>
        <source>HSV  </source>
        <translation>&amp;HSV</translation>
    </message>
</context>
<context>
    <name>CDlgPreview</name>
    <message>
        <source>PRINT_PREVIEW</source>
        <translation>Print Preview</translation>
    </message>
    <message>
        <source>PRINT_PRINT</source>
        <translation>&amp;Print...</translation>
    </message>
    <message>
        <source>PRINT_NEXT</source>
        <translation>&amp;Next</translation>
    </message>
    <message>
        <source>PRINT_PREVIOUS</source>
        <translation>P&amp;revious</translation>
    </message>
    <message>
        <source>PRINT_OPTION</source>
        <translation>&amp;Options...</translation>
    </message>
    <message>
        <source>PRINT_CLOSE</source>
        <translation>&amp;Close</translation>
    </message>
</context>
<context>
    <name>CDlgText</name>
    <message>
        <source>TEXT</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>FT_NAME</source>
        <translation>Font</translation>
    </message>
    <message>
        <source>FT_STYLE</source>
        <translation>Style</translation>
    </message>
    <message>
        <source>FT_SIZE</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>ITALIC</source>
        <translation>Italic</translation>
    </message>
</context>
</TS>
