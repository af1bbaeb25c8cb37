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
        <translation>Separately</translation>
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
        <source>IDS_PRINT_BADLENGTH</source>
        <translation>Enter a length from 0 to 2147483.</translation>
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
        <translation>No borders were found.</translation>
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
    <message>
        <source>ALLFRAME</source>
        <translation>Convert all frames</translation>
    </message>
    <message>
        <source>CALL</source>
        <translation>Load...</translation>
    </message>
    <message>
        <source>COMPRESS</source>
        <translation>Compression</translation>
    </message>
    <message>
        <source>DITHERTYPE0</source>
        <translation>None</translation>
    </message>
    <message>
        <source>DITHERTYPE1</source>
        <translation>Floyd-Steinberg</translation>
    </message>
    <message>
        <source>DITHERTYPE2</source>
        <translation>Burkes</translation>
    </message>
    <message>
        <source>DOWNTIME</source>
        <translation>Transfer time:</translation>
    </message>
    <message>
        <source>FILESIZE</source>
        <translation>File size:</translation>
    </message>
    <message>
        <source>GLOBALPALETTE</source>
        <translation>One palette for all frames</translation>
    </message>
    <message>
        <source>GROUPPALETTE</source>
        <translation>Palette</translation>
    </message>
    <message>
        <source>IDS_OPENPAL_FILE_FILTER</source>
        <translation>Palette files (*.bmp *.gif *.bi);;All files (*)</translation>
    </message>
    <message>
        <source>IDS_OPENPAL_TITLE</source>
        <translation>Load palette</translation>
    </message>
    <message>
        <source>IMAGE</source>
        <translation>Image</translation>
    </message>
    <message>
        <source>JPEG</source>
        <translation>JPEG options</translation>
    </message>
    <message>
        <source>LFILE</source>
        <translation>Original</translation>
    </message>
    <message>
        <source>MAC</source>
        <translation>Macintosh system palette</translation>
    </message>
    <message>
        <source>ORDER</source>
        <translation>Palette from the image</translation>
    </message>
    <message>
        <source>PALETTE</source>
        <translation>Palette</translation>
    </message>
    <message>
        <source>SAVEIMAGE</source>
        <translation>Saved image</translation>
    </message>
    <message>
        <source>SFILE</source>
        <translation>JPEG file</translation>
    </message>
    <message>
        <source>USR</source>
        <translation>Palette from a file</translation>
    </message>
    <message>
        <source>WEB</source>
        <translation>Web palette</translation>
    </message>
    <message>
        <source>WINDOW</source>
        <translation>Windows system palette</translation>
    </message>
    <message>
        <source>IDS_OPEN_FILE_FILTER</source>
        <translation>Images (*.bi *.gif *.bmp *.jpg *.jpeg *.png *.xpm *.xbm *.pnm *.pbm *.pgm *.ppm);;All files (*)</translation>
    </message>
    <message>
        <source>OPEN_TITLE</source>
        <translation>Open image</translation>
    </message>
    <message>
        <source>SIDS_MULTICROP_MANYWINDOWS</source>
        <translation>The crop makes % windows. Open them all?</translation>
    </message>
    <message>
        <source>image</source>
        <translation>image</translation>
    </message>
    <message>
        <source>GRAY</source>
        <translation>256 greys</translation>
    </message>
    <message>
        <source>MSYSTEM</source>
        <translation>Macintosh system</translation>
    </message>
    <message>
        <source>NEWIMAGE</source>
        <translation>New Image</translation>
    </message>
    <message>
        <source>SCOLOR</source>
        <translation>Black and white</translation>
    </message>
    <message>
        <source>UAPPOINT</source>
        <translation>From a file...</translation>
    </message>
    <message>
        <source>WSYSTEM</source>
        <translation>Windows system</translation>
    </message>
    <message>
        <source>16COLOR</source>
        <translation>16 colours</translation>
    </message>
    <message>
        <source>256COLOR</source>
        <translation>256 colours</translation>
    </message>
    <message>
        <source>24COLOR</source>
        <translation>True colour</translation>
    </message>
    <message>
        <source>NEWIMAGEBACKCOLOR0</source>
        <translation>Foreground colour</translation>
    </message>
    <message>
        <source>NEWIMAGEBACKCOLOR1</source>
        <translation>Background colour</translation>
    </message>
    <message>
        <source>NEWIMAGEBACKCOLOR2</source>
        <translation>White</translation>
    </message>
    <message>
        <source>NEWIMAGEBACKCOLOR3</source>
        <translation>Black</translation>
    </message>
    <message>
        <source>NEWIMAGEBACKCOLOR4</source>
        <translation>Ultramarine</translation>
    </message>
    <message>
        <source>NEWIMAGEBACKCOLOR5</source>
        <translation>Royal blue</translation>
    </message>
    <message>
        <source>NEWIMAGEBACKCOLOR6</source>
        <translation>Azure</translation>
    </message>
    <message>
        <source>NEWIMAGEBACKCOLOR7</source>
        <translation>Aqua</translation>
    </message>
    <message>
        <source>NEWIMAGEBACKCOLOR8</source>
        <translation>Jade</translation>
    </message>
    <message>
        <source>NEWIMAGEBACKCOLOR9</source>
        <translation>Green</translation>
    </message>
    <message>
        <source>NEWIMAGEBACKCOLOR10</source>
        <translation>Leaf green</translation>
    </message>
    <message>
        <source>NEWIMAGEBACKCOLOR11</source>
        <translation>Olive</translation>
    </message>
    <message>
        <source>NEWIMAGEBACKCOLOR12</source>
        <translation>Amber</translation>
    </message>
    <message>
        <source>NEWIMAGEBACKCOLOR13</source>
        <translation>Ochre</translation>
    </message>
    <message>
        <source>NEWIMAGEBACKCOLOR14</source>
        <translation>Brown</translation>
    </message>
    <message>
        <source>NEWIMAGEBACKCOLOR15</source>
        <translation>Wine</translation>
    </message>
    <message>
        <source>NEWIMAGEBACKCOLOR16</source>
        <translation>Plum</translation>
    </message>
    <message>
        <source>NEWIMAGEBACKCOLOR17</source>
        <translation>Purple</translation>
    </message>
    <message>
        <source>NEWIMAGEBACKCOLOR18</source>
        <translation>Violet</translation>
    </message>
    <message>
        <source>NEWIMAGEBACKCOLOR19</source>
        <translation>Indigo</translation>
    </message>
    <message>
        <source>NEWIMAGEBACKCOLOR20</source>
        <translation>Blue</translation>
    </message>
    <message>
        <source>NEWIMAGEBACKCOLOR21</source>
        <translation>Cyan</translation>
    </message>
    <message>
        <source>NEWIMAGEBACKCOLOR22</source>
        <translation>Bright green</translation>
    </message>
    <message>
        <source>NEWIMAGEBACKCOLOR23</source>
        <translation>Yellow</translation>
    </message>
    <message>
        <source>NEWIMAGEBACKCOLOR24</source>
        <translation>Red</translation>
    </message>
    <message>
        <source>NEWIMAGEBACKCOLOR25</source>
        <translation>Magenta</translation>
    </message>
    <message>
        <source>NEWIMAGEBACKCOLOR26</source>
        <translation>Other colour...</translation>
    </message>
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
    <name>SettingsTable</name>
    <message>
        <source>SIDS_SETTINGS_ASIDE</source>
        <translation>The settings file could not be used: it is far larger than any settings file, or not one at all. It was kept as '%', and the program starts with its default settings.</translation>
    </message>
    <message>
        <source>SIDS_SETTINGS_KEPT</source>
        <translation>The settings file '%' could not be used, nor renamed to keep it aside. The program starts with its default settings and will not write over that file.</translation>
    </message>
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
    <message>
        <source>Tool_ID_FRAME_ADD</source>
        <translation>Add a frame</translation>
    </message>
    <message>
        <source>Tool_ID_FRAME_DELETE</source>
        <translation>Delete the frame</translation>
    </message>
    <message>
        <source>Tool_ID_FRAME_MOVEBWD</source>
        <translation>Move the frame backward</translation>
    </message>
    <message>
        <source>Tool_ID_FRAME_MOVEFWD</source>
        <translation>Move the frame forward</translation>
    </message>
    <message>
        <source>Tool_ID_FRAME_PROPERTY</source>
        <translation>Frame properties</translation>
    </message>
    <message>
        <source>FILE</source>
        <translation>&amp;File</translation>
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
        <source>IMAGE</source>
        <translation>&amp;Image</translation>
    </message>
    <message>
        <source>FRAME</source>
        <translation>F&amp;rame</translation>
    </message>
    <message>
        <source>ID_FILE_NEW</source>
        <translation>&amp;New...</translation>
    </message>
    <message>
        <source>ID_FILE_OPEN</source>
        <translation>&amp;Open...</translation>
    </message>
    <message>
        <source>ID_FILE_SAVE</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>ID_FILE_SAVE_AS</source>
        <translation>Save &amp;As...</translation>
    </message>
    <message>
        <source>ID_FILE_PRINT</source>
        <translation>&amp;Print...</translation>
    </message>
    <message>
        <source>ID_FILE_PRINT_PREVIEW</source>
        <translation>Print Pre&amp;view</translation>
    </message>
    <message>
        <source>ID_FILE_CLOSE</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>ID_EDIT_UNDO</source>
        <translation>&amp;Undo</translation>
    </message>
    <message>
        <source>ID_EDIT_UNDONAME</source>
        <translation>&amp;Undo</translation>
    </message>
    <message>
        <source>ID_EDIT_CUT</source>
        <translation>Cu&amp;t</translation>
    </message>
    <message>
        <source>ID_EDIT_COPY</source>
        <translation>&amp;Copy</translation>
    </message>
    <message>
        <source>ID_EDIT_PASTE</source>
        <translation>&amp;Paste</translation>
    </message>
    <message>
        <source>ID_EDIT_PASTENEW</source>
        <translation>Paste as &amp;New Image</translation>
    </message>
    <message>
        <source>ID_EDIT_DELETE</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>ID_EDIT_CROP</source>
        <translation>C&amp;rop</translation>
    </message>
    <message>
        <source>ID_EDIT_FILL</source>
        <translation>&amp;Fill...</translation>
    </message>
    <message>
        <source>ID_EDIT_STROKE</source>
        <translation>&amp;Stroke</translation>
    </message>
    <message>
        <source>ID_EDIT_BORDER</source>
        <translation>&amp;Border...</translation>
    </message>
    <message>
        <source>ID_EDIT_SHADOW</source>
        <translation>S&amp;hadow...</translation>
    </message>
    <message>
        <source>ID_EDIT_EMBOSS</source>
        <translation>&amp;Emboss...</translation>
    </message>
    <message>
        <source>ID_VIEW_TOOLBAR</source>
        <translation>&amp;Tool Bars</translation>
    </message>
    <message>
        <source>ID_VIEW_STATUS_BAR</source>
        <translation>&amp;Status Bar</translation>
    </message>
    <message>
        <source>ID_VIEW_ZOOM</source>
        <translation>&amp;Zoom</translation>
    </message>
    <message>
        <source>ID_VIEW_ZOOM_IN</source>
        <translation>Zoom &amp;In</translation>
    </message>
    <message>
        <source>ID_VIEW_ZOOM_OUT</source>
        <translation>Zoom &amp;Out</translation>
    </message>
    <message>
        <source>ID_VIEW_ZOOM_FIT</source>
        <translation>&amp;Fit in Window</translation>
    </message>
    <message>
        <source>ID_VIEW_ZOOM_PRINT</source>
        <translation>&amp;Print Size</translation>
    </message>
    <message>
        <source>ID_VIEW_ZOOM_FITW</source>
        <translation>Fit &amp;Width</translation>
    </message>
    <message>
        <source>ID_VIEW_ZOOM_FITH</source>
        <translation>Fit &amp;Height</translation>
    </message>
    <message>
        <source>ID_VIEW_ZOOM_25</source>
        <translation>25%</translation>
    </message>
    <message>
        <source>ID_VIEW_ZOOM_50</source>
        <translation>50%</translation>
    </message>
    <message>
        <source>ID_VIEW_ZOOM_100</source>
        <translation>100%</translation>
    </message>
    <message>
        <source>ID_VIEW_ZOOM_200</source>
        <translation>200%</translation>
    </message>
    <message>
        <source>ID_VIEW_ZOOM_400</source>
        <translation>400%</translation>
    </message>
    <message>
        <source>ID_VIEW_ZOOM_800</source>
        <translation>800%</translation>
    </message>
    <message>
        <source>ID_SELECT_FREE</source>
        <translation>&amp;Deselect</translation>
    </message>
    <message>
        <source>ID_SELECT_ALL</source>
        <translation>Select &amp;All</translation>
    </message>
    <message>
        <source>ID_SELECT_REVERSE</source>
        <translation>&amp;Invert Selection</translation>
    </message>
    <message>
        <source>ID_SELECT_ENLARGE</source>
        <translation>&amp;Grow by One Pixel</translation>
    </message>
    <message>
        <source>ID_SELECT_DISLARGE</source>
        <translation>&amp;Shrink by One Pixel</translation>
    </message>
    <message>
        <source>ID_IMAGE_BRIGHTNESS</source>
        <translation>&amp;Brightness and Contrast...</translation>
    </message>
    <message>
        <source>ID_IMAGE_LEVEL</source>
        <translation>&amp;Levels...</translation>
    </message>
    <message>
        <source>ID_IMAGE_COLOR</source>
        <translation>&amp;Tone Curve...</translation>
    </message>
    <message>
        <source>ID_IMAGE_PAPERSIZE</source>
        <translation>&amp;Canvas Size...</translation>
    </message>
    <message>
        <source>ID_IMAGE_SIZE</source>
        <translation>Image &amp;Size...</translation>
    </message>
    <message>
        <source>ID_IMAGE_MULTICROP</source>
        <translation>&amp;Multiple Crop...</translation>
    </message>
    <message>
        <source>ID_IMAGE_MODE</source>
        <translation>C&amp;olour Mode</translation>
    </message>
    <message>
        <source>ID_IMAGE_ROTATE_TOP</source>
        <translation>&amp;Rotate</translation>
    </message>
    <message>
        <source>ID_IMAGE_PALETTE</source>
        <translation>&amp;Palette</translation>
    </message>
    <message>
        <source>ID_IMAGE_PROP</source>
        <translation>&amp;Image Properties...</translation>
    </message>
    <message>
        <source>ID_IMAGE_MONO</source>
        <translation>&amp;Black and White...</translation>
    </message>
    <message>
        <source>ID_IMAGE_GRAY</source>
        <translation>&amp;Greyscale</translation>
    </message>
    <message>
        <source>ID_IMAGE_16COLOR</source>
        <translation>&amp;16 Colours...</translation>
    </message>
    <message>
        <source>ID_IMAGE_256COLOR</source>
        <translation>&amp;256 Colours...</translation>
    </message>
    <message>
        <source>ID_IMAGE_24BITCOLOR</source>
        <translation>&amp;True Colour</translation>
    </message>
    <message>
        <source>ID_IMAGE_ROTATE90C</source>
        <translation>90° &amp;Left</translation>
    </message>
    <message>
        <source>ID_IMAGE_ROTATE90</source>
        <translation>90° &amp;Right</translation>
    </message>
    <message>
        <source>ID_IMAGE_MIRROR</source>
        <translation>&amp;180°</translation>
    </message>
    <message>
        <source>ID_IMAGE_ROTATE</source>
        <translation>&amp;Free Rotation...</translation>
    </message>
    <message>
        <source>ID_IMAGE_HFLIP</source>
        <translation>Flip &amp;Horizontal</translation>
    </message>
    <message>
        <source>ID_IMAGE_VFLIP</source>
        <translation>Flip &amp;Vertical</translation>
    </message>
    <message>
        <source>ID_IMAGE_PALETTE_EDIT</source>
        <translation>&amp;Edit Palette...</translation>
    </message>
    <message>
        <source>ID_IMAGE_PALETTE_LOAD</source>
        <translation>&amp;Load Palette...</translation>
    </message>
    <message>
        <source>ID_IMAGE_PALETTE_WINDOW</source>
        <translation>&amp;Windows Palette</translation>
    </message>
    <message>
        <source>ID_IMAGE_PALETTE_MAC</source>
        <translation>&amp;Macintosh Palette</translation>
    </message>
    <message>
        <source>ID_IMAGE_PALETTE_WEB</source>
        <translation>We&amp;b Palette</translation>
    </message>
    <message>
        <source>ID_FRAME_BEFORE</source>
        <translation>&amp;Previous Frame</translation>
    </message>
    <message>
        <source>ID_FRAME_NEXT</source>
        <translation>&amp;Next Frame</translation>
    </message>
    <message>
        <source>ID_FRAME_ADD</source>
        <translation>&amp;Add Frame</translation>
    </message>
    <message>
        <source>ID_FRAME_ADDCOPY</source>
        <translation>Add &amp;Copy of Frame</translation>
    </message>
    <message>
        <source>ID_FRAME_DELETE</source>
        <translation>&amp;Delete Frame</translation>
    </message>
    <message>
        <source>ID_FRAME_MOVEBWD</source>
        <translation>Move Frame &amp;Backward</translation>
    </message>
    <message>
        <source>ID_FRAME_MOVEFWD</source>
        <translation>Move Frame &amp;Forward</translation>
    </message>
    <message>
        <source>ID_FRAME_PROPERTY</source>
        <translation>Frame P&amp;roperties...</translation>
    </message>
    <message>
        <source>ID_CHANNEL_INSERTALPHA</source>
        <translation>&amp;Insert Alpha Channel</translation>
    </message>
    <message>
        <source>ID_CHANNEL_DELETEALPHA</source>
        <translation>D&amp;elete Alpha Channel</translation>
    </message>
    <message>
        <source>ID_CHANNEL_IMAGE_ACTIVE</source>
        <translation>Edit I&amp;mage</translation>
    </message>
    <message>
        <source>ID_CHANNEL_ALPHA_ACTIVE</source>
        <translation>Edit A&amp;lpha Channel</translation>
    </message>
    <message>
        <source>ID_CHANNEL_SHOW</source>
        <translation>&amp;Show Image</translation>
    </message>
    <message>
        <source>ID_CHANNEL_SHOWALPHA</source>
        <translation>Show Alp&amp;ha Channel</translation>
    </message>
    <message>
        <source>SID_FILE_NEW</source>
        <translation>Makes a new image</translation>
    </message>
    <message>
        <source>SID_FILE_OPEN</source>
        <translation>Opens image files</translation>
    </message>
    <message>
        <source>SID_FILE_SAVE</source>
        <translation>Saves the image</translation>
    </message>
    <message>
        <source>SID_FILE_SAVE_AS</source>
        <translation>Saves the image under a new name</translation>
    </message>
    <message>
        <source>SID_FILE_PRINT</source>
        <translation>Prints the image</translation>
    </message>
    <message>
        <source>SID_FILE_PRINT_PREVIEW</source>
        <translation>Shows the printed pages</translation>
    </message>
    <message>
        <source>SID_FILE_CLOSE</source>
        <translation>Closes this image</translation>
    </message>
    <message>
        <source>SID_EDIT_UNDO</source>
        <translation>Takes back the last change</translation>
    </message>
    <message>
        <source>SID_EDIT_CUT</source>
        <translation>Moves the selection to the clipboard</translation>
    </message>
    <message>
        <source>SID_EDIT_COPY</source>
        <translation>Copies the selection to the clipboard</translation>
    </message>
    <message>
        <source>SID_EDIT_PASTE</source>
        <translation>Places the clipboard's picture</translation>
    </message>
    <message>
        <source>SID_EDIT_PASTENEW</source>
        <translation>Makes a new image of the clipboard's picture</translation>
    </message>
    <message>
        <source>SID_EDIT_DELETE</source>
        <translation>Erases the selection, or the whole image</translation>
    </message>
    <message>
        <source>SID_EDIT_CROP</source>
        <translation>Cuts the image to the selection</translation>
    </message>
    <message>
        <source>SID_EDIT_FILL</source>
        <translation>Fills the selection with a colour</translation>
    </message>
    <message>
        <source>SID_EDIT_STROKE</source>
        <translation>Draws along the selection's outline</translation>
    </message>
    <message>
        <source>SID_EDIT_BORDER</source>
        <translation>Draws a decorative border</translation>
    </message>
    <message>
        <source>SID_EDIT_SHADOW</source>
        <translation>Casts a shadow from the selection</translation>
    </message>
    <message>
        <source>SID_EDIT_EMBOSS</source>
        <translation>Embosses the selection</translation>
    </message>
    <message>
        <source>SID_VIEW_TOOLBAR</source>
        <translation>Shows or hides the tool bars</translation>
    </message>
    <message>
        <source>SID_VIEW_TOOLBOX</source>
        <translation>Shows or hides the cabinets</translation>
    </message>
    <message>
        <source>SID_VIEW_STATUS_BAR</source>
        <translation>Shows or hides the status bar</translation>
    </message>
    <message>
        <source>SID_VIEW_ZOOM_IN</source>
        <translation>Shows the image larger</translation>
    </message>
    <message>
        <source>SID_VIEW_ZOOM_OUT</source>
        <translation>Shows the image smaller</translation>
    </message>
    <message>
        <source>SID_VIEW_ZOOM_FIT</source>
        <translation>Fits the image into the window</translation>
    </message>
    <message>
        <source>SID_VIEW_ZOOM_PRINT</source>
        <translation>Shows the image at its printed size</translation>
    </message>
    <message>
        <source>SID_VIEW_ZOOM_FITW</source>
        <translation>Fits the image's width into the window</translation>
    </message>
    <message>
        <source>SID_VIEW_ZOOM_FITH</source>
        <translation>Fits the image's height into the window</translation>
    </message>
    <message>
        <source>SID_VIEW_ZOOM_25</source>
        <translation>Shows the image at 25%</translation>
    </message>
    <message>
        <source>SID_VIEW_ZOOM_50</source>
        <translation>Shows the image at 50%</translation>
    </message>
    <message>
        <source>SID_VIEW_ZOOM_100</source>
        <translation>Shows the image at 100%</translation>
    </message>
    <message>
        <source>SID_VIEW_ZOOM_200</source>
        <translation>Shows the image at 200%</translation>
    </message>
    <message>
        <source>SID_VIEW_ZOOM_400</source>
        <translation>Shows the image at 400%</translation>
    </message>
    <message>
        <source>SID_VIEW_ZOOM_800</source>
        <translation>Shows the image at 800%</translation>
    </message>
    <message>
        <source>SID_SELECT_FREE</source>
        <translation>Removes the selection</translation>
    </message>
    <message>
        <source>SID_SELECT_ALL</source>
        <translation>Selects the whole image</translation>
    </message>
    <message>
        <source>SID_SELECT_REVERSE</source>
        <translation>Selects what is not selected</translation>
    </message>
    <message>
        <source>SID_SELECT_ENLARGE</source>
        <translation>Grows the selection by one pixel</translation>
    </message>
    <message>
        <source>SID_SELECT_DISLARGE</source>
        <translation>Shrinks the selection by one pixel</translation>
    </message>
    <message>
        <source>SID_IMAGE_BRIGHTNESS</source>
        <translation>Changes brightness and contrast</translation>
    </message>
    <message>
        <source>SID_IMAGE_LEVEL</source>
        <translation>Changes the tone levels</translation>
    </message>
    <message>
        <source>SID_IMAGE_COLOR</source>
        <translation>Changes the tones along a curve</translation>
    </message>
    <message>
        <source>SID_IMAGE_PAPERSIZE</source>
        <translation>Changes the canvas size</translation>
    </message>
    <message>
        <source>SID_IMAGE_SIZE</source>
        <translation>Changes the image size</translation>
    </message>
    <message>
        <source>SID_IMAGE_MULTICROP</source>
        <translation>Cuts the image into a grid of pieces</translation>
    </message>
    <message>
        <source>SID_IMAGE_MONO</source>
        <translation>Converts to black and white</translation>
    </message>
    <message>
        <source>SID_IMAGE_GRAY</source>
        <translation>Converts to 256 greys</translation>
    </message>
    <message>
        <source>SID_IMAGE_16COLOR</source>
        <translation>Converts to 16 colours</translation>
    </message>
    <message>
        <source>SID_IMAGE_256COLOR</source>
        <translation>Converts to 256 colours</translation>
    </message>
    <message>
        <source>SID_IMAGE_24BITCOLOR</source>
        <translation>Converts to true colour</translation>
    </message>
    <message>
        <source>SID_IMAGE_ROTATE90C</source>
        <translation>Turns the image a quarter to the left</translation>
    </message>
    <message>
        <source>SID_IMAGE_MIRROR</source>
        <translation>Turns the image upside down</translation>
    </message>
    <message>
        <source>SID_IMAGE_ROTATE</source>
        <translation>Turns the image by any angle</translation>
    </message>
    <message>
        <source>SID_IMAGE_HFLIP</source>
        <translation>Mirrors the image left to right</translation>
    </message>
    <message>
        <source>SID_IMAGE_VFLIP</source>
        <translation>Mirrors the image top to bottom</translation>
    </message>
    <message>
        <source>SID_IMAGE_PALETTE_EDIT</source>
        <translation>Edits the palette's colours</translation>
    </message>
    <message>
        <source>SID_IMAGE_PALETTE_LOAD</source>
        <translation>Takes the palette of a file</translation>
    </message>
    <message>
        <source>SID_IMAGE_PALETTE_WINDOW</source>
        <translation>Takes the Windows system palette</translation>
    </message>
    <message>
        <source>SID_IMAGE_PALETTE_MAC</source>
        <translation>Takes the Macintosh system palette</translation>
    </message>
    <message>
        <source>SID_IMAGE_PALETTE_WEB</source>
        <translation>Takes the Web palette</translation>
    </message>
    <message>
        <source>SID_IMAGE_PROP</source>
        <translation>Shows and changes the image's description and looping</translation>
    </message>
    <message>
        <source>SID_FRAME_BEFORE</source>
        <translation>Goes to the previous frame</translation>
    </message>
    <message>
        <source>SID_FRAME_NEXT</source>
        <translation>Goes to the next frame</translation>
    </message>
    <message>
        <source>SID_FRAME_ADD</source>
        <translation>Adds a new frame</translation>
    </message>
    <message>
        <source>SID_FRAME_ADDCOPY</source>
        <translation>Adds a copy of this frame</translation>
    </message>
    <message>
        <source>SID_FRAME_DELETE</source>
        <translation>Deletes this frame</translation>
    </message>
    <message>
        <source>SID_FRAME_MOVEBWD</source>
        <translation>Moves this frame one place back</translation>
    </message>
    <message>
        <source>SID_FRAME_MOVEFWD</source>
        <translation>Moves this frame one place forward</translation>
    </message>
    <message>
        <source>SID_FRAME_PROPERTY</source>
        <translation>Shows and changes this frame's properties</translation>
    </message>
    <message>
        <source>SID_CHANNEL_INSERTALPHA</source>
        <translation>Gives this frame an alpha channel</translation>
    </message>
    <message>
        <source>SID_CHANNEL_DELETEALPHA</source>
        <translation>Deletes this frame's alpha channel</translation>
    </message>
    <message>
        <source>SID_CHANNEL_IMAGE_ACTIVE</source>
        <translation>Edits the frame's image</translation>
    </message>
    <message>
        <source>SID_CHANNEL_ALPHA_ACTIVE</source>
        <translation>Edits the frame's alpha channel</translation>
    </message>
    <message>
        <source>SID_CHANNEL_SHOW</source>
        <translation>Shows or hides the frame's image</translation>
    </message>
    <message>
        <source>SID_CHANNEL_SHOWALPHA</source>
        <translation>Shows or hides the alpha channel</translation>
    </message>
    <message>
        <source>Tool_ID_FILE_SAVE</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Tool_ID_EDIT_COPY</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Tool_ID_EDIT_PASTE</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>Tool_ID_EDIT_DELETE</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Tool_ID_EDIT_UNDO</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Tool_ID_FILE_PRINT_PREVIEW</source>
        <translation>Print preview</translation>
    </message>
    <message>
        <source>Tool_ID_FILE_PRINT</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>Tool_ID_APP_HELP</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Tool_ID_SELECT_ALL</source>
        <translation>Select all</translation>
    </message>
    <message>
        <source>Tool_ID_SELECT_REVERSE</source>
        <translation>Invert selection</translation>
    </message>
    <message>
        <source>Tool_ID_SELECT_FREE</source>
        <translation>Deselect</translation>
    </message>
    <message>
        <source>Tool_ID_IMAGE_HFLIP</source>
        <translation>Flip horizontal</translation>
    </message>
    <message>
        <source>Tool_ID_IMAGE_VFLIP</source>
        <translation>Flip vertical</translation>
    </message>
    <message>
        <source>Tool_ID_IMAGE_ROTATE90</source>
        <translation>Turn right</translation>
    </message>
    <message>
        <source>Tool_ID_IMAGE_ROTATE90C</source>
        <translation>Turn left</translation>
    </message>
    <message>
        <source>Tool_ID_IMAGE_MIRROR</source>
        <translation>Turn 180°</translation>
    </message>
    <message>
        <source>Tool_ID_FRAME_BEFORE</source>
        <translation>Previous frame</translation>
    </message>
    <message>
        <source>Tool_ID_FRAME_NEXT</source>
        <translation>Next frame</translation>
    </message>
    <message>
        <source>SIDS_CANTMAKEFILE</source>
        <translation>Cannot create the file %.</translation>
    </message>
    <message>
        <source>SIDS_BADSAVEFORMAT</source>
        <translation>Images cannot be saved in this format.</translation>
    </message>
    <message>
        <source>SIDS_UNSUPPORTEDFORMAT</source>
        <translation>The format of % is not supported.</translation>
    </message>
    <message>
        <source>SIDS_CANTFINDFILE</source>
        <translation>Cannot find the file %.</translation>
    </message>
    <message>
        <source>SIDS_NOBMPFILE</source>
        <translation>The file % is not a BMP file.</translation>
    </message>
    <message>
        <source>SIDS_NOBIFILE</source>
        <translation>The file % is not an Orvel image.</translation>
    </message>
    <message>
        <source>SIDS_CANTMAKEBITMAP</source>
        <translation>There is not enough memory for the image.</translation>
    </message>
    <message>
        <source>SIDS_UNKNOWNBIVERSION</source>
        <translation>The file % was written by a newer version of Orvel.</translation>
    </message>
    <message>
        <source>SIDS_CANTWRITE</source>
        <translation>Cannot write %.</translation>
    </message>
    <message>
        <source>SIDS_CANTREAD</source>
        <translation>Cannot read %: the file is damaged or cut short.</translation>
    </message>
    <message>
        <source>SIDS_UNKNOWNIMGFILE</source>
        <translation>Cannot read % as an image.</translation>
    </message>
    <message>
        <source>CANNOTREADCOMPRESSED</source>
        <translation>Cannot read the compressed file %.</translation>
    </message>
    <message>
        <source>SIDS_CANTREADOPEN</source>
        <translation>Cannot open %.</translation>
    </message>
    <message>
        <source>SIDS_FILE_NOTGIF</source>
        <translation>The file % is not a GIF file.</translation>
    </message>
    <message>
        <source>SIDS_GIF_INVALIDBITS</source>
        <translation>The image cannot be stored as GIF in %: a GIF frame holds 256 colours at most.</translation>
    </message>
    <message>
        <source>SIDS_OTHERFRAMEDELETE</source>
        <translation>This format holds one frame: only the current frame is saved. Save it?</translation>
    </message>
    <message>
        <source>SIDS_TRANSCOLOROVERLAP</source>
        <translation>The transparent colour is also used by visible pixels. Save anyway?</translation>
    </message>
    <message>
        <source>SIDS_CHECKFILESAVE</source>
        <translation>Save the changes to %?</translation>
    </message>
    <message>
        <source>SIDS_CHECK_ALLFRAMEGRAY</source>
        <translation>The image has several frames. Convert all of them? (No converts the current frame only.)</translation>
    </message>
    <message>
        <source>IDS_NOPALETTE_INFILE</source>
        <translation>The file % holds no palette.</translation>
    </message>
    <message>
        <source>SIDS_LINETYPE1</source>
        <translation>28.8k modem</translation>
    </message>
    <message>
        <source>SIDS_LINETYPE2</source>
        <translation>56k modem</translation>
    </message>
    <message>
        <source>SIDS_LINETYPE3</source>
        <translation>ISDN 64k</translation>
    </message>
    <message>
        <source>SIDS_LINETYPE4</source>
        <translation>ISDN 128k</translation>
    </message>
    <message>
        <source>SIDS_LINETYPE5</source>
        <translation>DSL 256k</translation>
    </message>
    <message>
        <source>SIDS_LINETYPE6</source>
        <translation>DSL 512k</translation>
    </message>
    <message>
        <source>SIDS_LINETYPE7</source>
        <translation>1M line</translation>
    </message>
    <message>
        <source>SIDS_COMPRESSTYPE1</source>
        <translation>Best quality</translation>
    </message>
    <message>
        <source>SIDS_COMPRESSTYPE2</source>
        <translation>High quality</translation>
    </message>
    <message>
        <source>SIDS_COMPRESSTYPE3</source>
        <translation>Medium quality</translation>
    </message>
    <message>
        <source>SIDS_COMPRESSTYPE4</source>
        <translation>Low quality</translation>
    </message>
    <message>
        <source>SIDS_COMPRESSTYPE5</source>
        <translation>Smallest file</translation>
    </message>
    <message>
        <source>DrawBrush</source>
        <translation>Brush stroke —</translation>
    </message>
    <message>
        <source>BucketFill</source>
        <translation>Fill —</translation>
    </message>
    <message>
        <source>Stamp</source>
        <translation>Stamp —</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Paste —</translation>
    </message>
    <message>
        <source>DrawPolyline</source>
        <translation>Polyline —</translation>
    </message>
    <message>
        <source>DrawText</source>
        <translation>Text —</translation>
    </message>
    <message>
        <source>SelectWizard</source>
        <translation>Colour selection —</translation>
    </message>
    <message>
        <source>SelectPolygon</source>
        <translation>Polygon selection —</translation>
    </message>
    <message>
        <source>DrawRectangle</source>
        <translation>Rectangle —</translation>
    </message>
    <message>
        <source>DrawEllipse</source>
        <translation>Ellipse —</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Selection —</translation>
    </message>
    <message>
        <source>Erase</source>
        <translation>Erase —</translation>
    </message>
    <message>
        <source>MoveBlock</source>
        <translation>Float selection —</translation>
    </message>
    <message>
        <source>DrawPolygon</source>
        <translation>Polygon —</translation>
    </message>
    <message>
        <source>EraseAll</source>
        <translation>Erase all —</translation>
    </message>
    <message>
        <source>FillArea</source>
        <translation>Fill selection —</translation>
    </message>
    <message>
        <source>Crop</source>
        <translation>Crop —</translation>
    </message>
    <message>
        <source>DrawBorder</source>
        <translation>Border —</translation>
    </message>
    <message>
        <source>DrawShadow</source>
        <translation>Shadow —</translation>
    </message>
    <message>
        <source>DrawEmboss</source>
        <translation>Emboss —</translation>
    </message>
    <message>
        <source>Mono</source>
        <translation>Black and white —</translation>
    </message>
    <message>
        <source>Gray</source>
        <translation>Greyscale —</translation>
    </message>
    <message>
        <source>16Color</source>
        <translation>16 colours —</translation>
    </message>
    <message>
        <source>256Color</source>
        <translation>256 colours —</translation>
    </message>
    <message>
        <source>24BitColor</source>
        <translation>True colour —</translation>
    </message>
    <message>
        <source>BrightContrast</source>
        <translation>Brightness and contrast —</translation>
    </message>
    <message>
        <source>ColorLevel</source>
        <translation>Levels —</translation>
    </message>
    <message>
        <source>ColorGraph</source>
        <translation>Tone curve —</translation>
    </message>
    <message>
        <source>PaperSize</source>
        <translation>Canvas size —</translation>
    </message>
    <message>
        <source>ImageSize</source>
        <translation>Image size —</translation>
    </message>
    <message>
        <source>Rotate180</source>
        <translation>Turn 180° —</translation>
    </message>
    <message>
        <source>HorizontalFlip</source>
        <translation>Flip horizontal —</translation>
    </message>
    <message>
        <source>VerticalFlip</source>
        <translation>Flip vertical —</translation>
    </message>
    <message>
        <source>Rotate</source>
        <translation>Rotation —</translation>
    </message>
    <message>
        <source>Rotate90</source>
        <translation>Turn right —</translation>
    </message>
    <message>
        <source>Rotate90Counter</source>
        <translation>Turn left —</translation>
    </message>
    <message>
        <source>EditPalette</source>
        <translation>Palette —</translation>
    </message>
    <message>
        <source>ChangetoMacPalette</source>
        <translation>Macintosh palette —</translation>
    </message>
    <message>
        <source>ChangetoWindowPalette</source>
        <translation>Windows palette —</translation>
    </message>
    <message>
        <source>ChangetoWebPalette</source>
        <translation>Web palette —</translation>
    </message>
    <message>
        <source>SelectAll</source>
        <translation>Select all —</translation>
    </message>
    <message>
        <source>FreeSelect</source>
        <translation>Deselect —</translation>
    </message>
    <message>
        <source>ReverseSelect</source>
        <translation>Invert selection —</translation>
    </message>
    <message>
        <source>Stroke</source>
        <translation>Stroke —</translation>
    </message>
    <message>
        <source>Rotate1</source>
        <translation>Turn 1° right —</translation>
    </message>
    <message>
        <source>Rotate1Counter</source>
        <translation>Turn 1° left —</translation>
    </message>
    <message>
        <source>Rotate10</source>
        <translation>Turn 10° right —</translation>
    </message>
    <message>
        <source>Rotate10Counter</source>
        <translation>Turn 10° left —</translation>
    </message>
    <message>
        <source>GotoFrame</source>
        <translation>Frame change —</translation>
    </message>
    <message>
        <source>AddFrame</source>
        <translation>Add frame —</translation>
    </message>
    <message>
        <source>DeleteFrame</source>
        <translation>Delete frame —</translation>
    </message>
    <message>
        <source>MoveFrameForeward</source>
        <translation>Move frame forward —</translation>
    </message>
    <message>
        <source>MoveFrameBackward</source>
        <translation>Move frame back —</translation>
    </message>
    <message>
        <source>ChangeChannel</source>
        <translation>Channel change —</translation>
    </message>
    <message>
        <source>DeleteChannel</source>
        <translation>Delete alpha channel —</translation>
    </message>
    <message>
        <source>AddChannel</source>
        <translation>Add alpha channel —</translation>
    </message>
    <message>
        <source>ChannelProperty</source>
        <translation>Channel properties —</translation>
    </message>
    <message>
        <source>FrameProperty</source>
        <translation>Frame properties —</translation>
    </message>
    <message>
        <source>MoveFrameOffset</source>
        <translation>Move frame —</translation>
    </message>
    <message>
        <source>image</source>
        <translation>image</translation>
    </message>
    <message>
        <source>:</source>
        <translation>:</translation>
    </message>
    <message>
        <source>SIDS_MAXIMUM_IMAGESIZE</source>
        <translation>The width and height may be 8000 pixels at most.</translation>
    </message>
    <message>
        <source>SIDS_MINIMUM_IMAGESIZE</source>
        <translation>The width and height must be at least 1 pixel.</translation>
    </message>
    <message>
        <source>PERMISSION</source>
        <translation>You are not allowed to write this file or into this folder.</translation>
    </message>
</context>
<context>
    <name>CCabinetBrush</name>
    <message>
        <source>IDT_TOOL_SELECT</source>
        <translation>Select</translation>
    </message>
    <message>
        <source>IDT_TOOL_BRUSH</source>
        <translation>Paint</translation>
    </message>
    <message>
        <source>IDT_TOOL_TEXT</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>IDT_TOOL_BUCKET</source>
        <translation>Fill</translation>
    </message>
    <message>
        <source>IDT_TOOL_HAND</source>
        <translation>Scroll</translation>
    </message>
    <message>
        <source>IDT_TOOL_SPOID</source>
        <translation>Pick a colour</translation>
    </message>
    <message>
        <source>IDT_TOOL_ZOOM</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>IDT_DRAW_POLYLINE</source>
        <translation>Polyline</translation>
    </message>
    <message>
        <source>IDT_SELECT_FREEHAND</source>
        <translation>Free-hand selection</translation>
    </message>
    <message>
        <source>IDT_SELECT_RECTANGLE</source>
        <translation>Rectangle selection</translation>
    </message>
    <message>
        <source>IDT_SELECT_ELLIPSE</source>
        <translation>Ellipse selection</translation>
    </message>
    <message>
        <source>IDT_SELECT_WIZARD</source>
        <translation>Select by colour</translation>
    </message>
    <message>
        <source>IDT_SELECT_POLYGON</source>
        <translation>Polygon selection</translation>
    </message>
    <message>
        <source>IDT_SELECT_LASSO</source>
        <translation>Lasso: fit the selection to the edges</translation>
    </message>
    <message>
        <source>IDT_BRUSH_PEN</source>
        <translation>Pen</translation>
    </message>
    <message>
        <source>IDT_BRUSH_ERASER</source>
        <translation>Eraser</translation>
    </message>
    <message>
        <source>IDT_BRUSH_BRUSH</source>
        <translation>Brush</translation>
    </message>
    <message>
        <source>IDT_BRUSH_MARKER</source>
        <translation>Marker</translation>
    </message>
    <message>
        <source>IDT_BRUSH_PASTEL</source>
        <translation>Pastel</translation>
    </message>
    <message>
        <source>IDT_BRUSH_CRAYONG</source>
        <translation>Crayon</translation>
    </message>
    <message>
        <source>IDT_BRUSH_SPRAY</source>
        <translation>Spray</translation>
    </message>
    <message>
        <source>IDT_BRUSH_AIRBRUSH</source>
        <translation>Airbrush</translation>
    </message>
    <message>
        <source>IDT_BRUSH_BLUR</source>
        <translation>Blur</translation>
    </message>
    <message>
        <source>IDT_BRUSH_BURN</source>
        <translation>Darken</translation>
    </message>
    <message>
        <source>IDT_BRUSH_DODGE</source>
        <translation>Lighten</translation>
    </message>
    <message>
        <source>IDT_BRUSH_SATUR</source>
        <translation>Saturate</translation>
    </message>
    <message>
        <source>IDT_BRUSH_DESATUR</source>
        <translation>Desaturate</translation>
    </message>
    <message>
        <source>IDT_BRUSH_WATERBRUSH</source>
        <translation>Water</translation>
    </message>
    <message>
        <source>IDT_BRUSH_SMUDGE</source>
        <translation>Smudge</translation>
    </message>
    <message>
        <source>IDT_ZOOM_REAL</source>
        <translation>Print size</translation>
    </message>
    <message>
        <source>IDT_ZOOM_FITTO</source>
        <translation>Fit the window</translation>
    </message>
    <message>
        <source>IDT_ZOOM_1BY1</source>
        <translation>Actual pixels</translation>
    </message>
    <message>
        <source>IDT_ZOOM_IN</source>
        <translation>Zoom in</translation>
    </message>
    <message>
        <source>IDT_ZOOM_OUT</source>
        <translation>Zoom out</translation>
    </message>
    <message>
        <source>IDT_BUCKET_SOLID</source>
        <translation>Solid fill</translation>
    </message>
    <message>
        <source>IDT_BUCKET_LINEAR</source>
        <translation>Linear gradient</translation>
    </message>
    <message>
        <source>IDT_BUCKET_RECTANGLE</source>
        <translation>Rectangular gradient</translation>
    </message>
    <message>
        <source>IDT_BUCKET_ELLIPSE</source>
        <translation>Elliptic gradient</translation>
    </message>
    <message>
        <source>IDT_BUCKET_SQIRL</source>
        <translation>Spiral gradient</translation>
    </message>
    <message>
        <source>IDT_BUCKET_RADIAL</source>
        <translation>Radial gradient</translation>
    </message>
</context>
<context>
    <name>CBrushShape</name>
    <message>
        <source>IDT_BRUSHSHAPE1</source>
        <translation>Hard edge</translation>
    </message>
    <message>
        <source>IDT_BRUSHSHAPE2</source>
        <translation>Linear edge</translation>
    </message>
    <message>
        <source>IDT_BRUSHSHAPE3</source>
        <translation>Round edge</translation>
    </message>
    <message>
        <source>IDT_BRUSHSHAPE4</source>
        <translation>Soft edge</translation>
    </message>
    <message>
        <source>IDT_BRUSHSHAPE5</source>
        <translation>Texture 1</translation>
    </message>
    <message>
        <source>IDT_BRUSHSHAPE6</source>
        <translation>Texture 2</translation>
    </message>
    <message>
        <source>IDT_BRUSHSHAPE7</source>
        <translation>Texture 3</translation>
    </message>
    <message>
        <source>IDT_BRUSHSHAPE8</source>
        <translation>Texture 4</translation>
    </message>
    <message>
        <source>IDT_BRUSHSHAPE9</source>
        <translation>Texture 5</translation>
    </message>
    <message>
        <source>IDT_BRUSHSHAPE10</source>
        <translation>Texture 6</translation>
    </message>
    <message>
        <source>IDT_BRUSHSHAPE11</source>
        <translation>Texture 7</translation>
    </message>
    <message>
        <source>IDT_BRUSHSHAPE12</source>
        <translation>Texture 8</translation>
    </message>
    <message>
        <source>IDT_BRUSHSHAPE13</source>
        <translation>Texture 9</translation>
    </message>
    <message>
        <source>IDT_BRUSHSHAPE14</source>
        <translation>Texture 10</translation>
    </message>
    <message>
        <source>IDT_BRUSHSHAPE15</source>
        <translation>Texture 11</translation>
    </message>
    <message>
        <source>IDT_BRUSHSHAPE16</source>
        <translation>Texture 12</translation>
    </message>
    <message>
        <source>IDT_BRUSHSHAPE17</source>
        <translation>Texture 13</translation>
    </message>
    <message>
        <source>IDT_BRUSHSHAPE18</source>
        <translation>Texture 14</translation>
    </message>
    <message>
        <source>IDT_BRUSHSHAPE19</source>
        <translation>Texture 15</translation>
    </message>
    <message>
        <source>IDT_BRUSHSHAPE20</source>
        <translation>Texture 16</translation>
    </message>
    <message>
        <source>IDT_BRUSHSHAPE21</source>
        <translation>Texture 17</translation>
    </message>
    <message>
        <source>IDT_BRUSHSHAPE22</source>
        <translation>Texture 18</translation>
    </message>
    <message>
        <source>IDT_BRUSHSHAPE23</source>
        <translation>Texture 19</translation>
    </message>
    <message>
        <source>IDT_BRUSHSHAPE24</source>
        <translation>Texture 20</translation>
    </message>
</context>
<context>
    <name>CCabinetFrame</name>
    <message>
        <source>RGB</source>
        <translation>RGB</translation>
    </message>
    <message>
        <source>ALPHA</source>
        <translation>Alpha</translation>
    </message>
</context>
<context>
    <name>CCabinetColor</name>
    <message>
        <source>RGB  </source>
        <translation>RGB  </translation>
    </message>
    <message>
        <source>CMYK  </source>
        <translation>CMYK  </translation>
    </message>
    <message>
        <source>HSV  </source>
        <translation>HSV  </translation>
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
<context>
    <name>CDlgSelectPal</name>
    <message>
        <source>IDS_NOPALETTE_INFILE</source>
        <translation>The file % holds no palette.</translation>
    </message>
    <message>
        <source>IDS_NOPALETTESELECT</source>
        <translation>Load a palette from a file first.</translation>
    </message>
</context>
<context>
    <name>CDlgNewImage</name>
    <message>
        <source>IDS_NOPALETTE_INFILE</source>
        <translation>The file % holds no palette.</translation>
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
        <translation>&amp;Small Icons</translation>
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
        <translation>Sort by Dat&amp;e</translation>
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
        <translation>Select N&amp;one</translation>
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
        <source>SIDS_COPY_CANT_READ</source>
        <translation>Cannot be read: %</translation>
    </message>
    <message>
        <source>SIDS_COPY_WRITE_FAILED</source>
        <translation>Writing the copy of % failed; the disk may be full</translation>
    </message>
    <message>
        <source>SIDS_COPY_CANT_REPLACE</source>
        <translation>The copy of % could not take its name in this folder</translation>
    </message>
    <message>
        <source>SIDS_COPY_CANT_SET_MODE</source>
        <translation>The copy of % could not take its permissions and was not kept</translation>
    </message>
    <message>
        <source>SIDS_COPY_NOT_SYNCED</source>
        <translation>The copy of % took its name, but the folder could not be written to the disk; the copy may be lost if the system stops</translation>
    </message>
</context>
</TS>
