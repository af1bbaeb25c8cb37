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
