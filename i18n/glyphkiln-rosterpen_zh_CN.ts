<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>GameFileTexts</name>
    <message>
        <source>&quot;%1&quot; is %2 bytes long, shorter than the %3 bytes its spacing bytes need; it is not the game&apos;s executable</source>
        <translation>“%1”只有 %2 字节，短于它的间距字节所需的 %3 字节；它不是游戏的可执行文件</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is %2 bytes long, shorter than the %3 bytes its font areas need; it is not the game&apos;s menu archive</source>
        <translation>“%1”只有 %2 字节，短于它的字库区域所需的 %3 字节；它不是游戏的菜单档案</translation>
    </message>
    <message>
        <source>The sheets are written into the archive as the menu font! ^_^</source>
        <translation>将字库保存到菜单部分完成! ^_^</translation>
    </message>
    <message>
        <source>The sheets are written into the archive as the story font! ^_^</source>
        <translation>将字库保存到剧情部分中完成! ^_^</translation>
    </message>
    <message>
        <source>a file of at least %1 bytes, as the game&apos;s executable is</source>
        <translation>至少 %1 字节的文件，如游戏的执行文件</translation>
    </message>
    <message>
        <source>a file of at least %1 bytes, as the game&apos;s menu archive is</source>
        <translation>至少 %1 字节的文件，如游戏的菜单档案</translation>
    </message>
</context>
<context>
    <name>GlyphkilnCommandLineTexts</name>
    <message>
        <source>--%1 &quot;%2&quot;: no font family of that name is installed.</source>
        <translation>--%1 &quot;%2&quot;：没有安装这个名字的字体。</translation>
    </message>
    <message>
        <source>FAMILY</source>
        <translation>字体</translation>
    </message>
    <message>
        <source>PX</source>
        <translation>像素</translation>
    </message>
    <message>
        <source>MODE</source>
        <translation>阴影</translation>
    </message>
    <message>
        <source>CHOICE</source>
        <translation>选择</translation>
    </message>
    <message>
        <source>[options]</source>
        <translation>[选项]</translation>
    </message>
    <message>
        <source>Draws every code of the game folder&apos;s &quot;ffff.tbl&quot; into the two glyph sheets and writes them as &quot;a.bin&quot; and &quot;b.bin&quot;, as &quot;写全部字&quot; does.</source>
        <translation>像 &quot;写全部字&quot; 一样，把游戏文件夹中 &quot;ffff.tbl&quot; 的每个编码画进两张字模图，并写成 &quot;a.bin&quot; 和 &quot;b.bin&quot;。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; has %2 errors; see the lines above.</source>
        <translation>&quot;%1&quot; 有 %2 个错误，见上面各行。</translation>
    </message>
    <message>
        <source>Builds the glyph sheets of the game&apos;s Chinese fonts from the character table &quot;ffff.tbl&quot;, writes them into the game&apos;s menu archive and sets the game&apos;s character spacing. Every command works on the game folder&apos;s files as the window&apos;s buttons do, with the same results.</source>
        <translation>由码表 &quot;ffff.tbl&quot; 制作游戏中文字库的字模图，把它们写入游戏的菜单档案，并设置游戏的字距。每个命令都像窗口中的按钮一样处理游戏文件夹中的文件，结果完全相同。</translation>
    </message>
    <message>
        <source>Without a command word, glyphkiln opens its window in the current folder; Qt&apos;s own options (-platform, -style, ...) then reach the window.</source>
        <translation>不带命令词时，glyphkiln 在当前文件夹中打开窗口；Qt 自己的选项（-platform、-style 等）照常交给窗口。</translation>
    </message>
    <message>
        <source>Which font the sheets replace: menu (&quot;写入菜单&quot;) or story (&quot;写入剧情&quot;).</source>
        <translation>字模图替换哪个字库：menu（&quot;写入菜单&quot;）或 story（&quot;写入剧情&quot;）。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is neither menu nor story.</source>
        <translation>&quot;%1&quot; 既不是 menu 也不是 story。</translation>
    </message>
    <message>
        <source>[options] menu|story</source>
        <translation>[选项] menu|story</translation>
    </message>
    <message>
        <source>a picture file name ending in .png (or another suffix Qt can write: %1)</source>
        <translation>以 .png 结尾的图片文件名（或 Qt 能写的其他后缀：%1）</translation>
    </message>
    <message>
        <source>The picture could not be made: %1</source>
        <translation>无法写出图片：%1</translation>
    </message>
    <message>
        <source>Wrote &quot;%1&quot;; bytes outside the palette, shown in magenta: %2.</source>
        <translation>已写入 &quot;%1&quot;；不在调色板中的字节（显示为洋红色）：%2。</translation>
    </message>
    <message>
        <source>The picture to write (PNG).</source>
        <translation>要写入的图片（PNG）。</translation>
    </message>
    <message>
        <source>PICTURE.png</source>
        <translation>图片.png</translation>
    </message>
    <message>
        <source>The sheet file to show, such as &quot;a.bin&quot;.</source>
        <translation>要显示的字模图文件，例如 &quot;a.bin&quot;。</translation>
    </message>
    <message>
        <source>Name the picture to write with -o PICTURE.png.</source>
        <translation>请用 -o 图片.png 指定要写入的图片。</translation>
    </message>
    <message>
        <source>Wrote &quot;%1&quot; (%2 x %3 pixels).</source>
        <translation>已写入 &quot;%1&quot;（%2 x %3 像素）。</translation>
    </message>
    <message>
        <source>TEXT</source>
        <translation>文字</translation>
    </message>
    <message>
        <source>OPTION</source>
        <translation>选项</translation>
    </message>
    <message>
        <source>at least one character</source>
        <translation>至少一个字符</translation>
    </message>
    <message>
        <source>The story text&apos;s spacing of &quot;剧情间距&quot;, A to E, written at its three offsets.</source>
        <translation>&quot;剧情间距&quot; 的剧情字距，A 到 E，写在它的三个位置。</translation>
    </message>
    <message>
        <source>The menus&apos; spacing of &quot;菜单间距&quot;, A to E, written at its offset.</source>
        <translation>&quot;菜单间距&quot; 的菜单字距，A 到 E，写在它的位置。</translation>
    </message>
    <message>
        <source>Give --story, --menu or both.</source>
        <translation>请给出 --story、--menu 或两者。</translation>
    </message>
    <message>
        <source>Writes the character spacing of the story text, of the menus or of both into &quot;FF7.exe&quot;, as a choice in &quot;剧情间距&quot; or &quot;菜单间距&quot; does. Only the bytes asked for change, and the window started afterwards selects them.</source>
        <translation>像在 &quot;剧情间距&quot; 或 &quot;菜单间距&quot; 中选择一样，把剧情、菜单或两者的字距写入 &quot;FF7.exe&quot;。只改动要求的字节，之后启动的窗口会选中它们。</translation>
    </message>
    <message>
        <source>Start from the window&apos;s start-up settings, not from the settings file &quot;%1&quot; that the last build left in the game folder.</source>
        <translation>从窗口启动时的设置开始，而不用上次制作留在游戏文件夹中的设置文件 &quot;%1&quot;。</translation>
    </message>
    <message>
        <source>the settings of &quot;%1&quot;</source>
        <translation>设置文件 &quot;%1&quot;</translation>
    </message>
    <message>
        <source>the start-up settings</source>
        <translation>启动时的设置</translation>
    </message>
    <message>
        <source>%1 and the options given</source>
        <translation>%1及所给的选项</translation>
    </message>
    <message>
        <source>The shadow of &quot;阴影选择&quot;: none, A, B, C, D, E or F (default: the settings file&apos;s, else %1).</source>
        <translation>&quot;阴影选择&quot; 的阴影：none（无）、A、B、C、D、E 或 F（默认：设置文件中的值，没有时为 %1）。</translation>
    </message>
    <message>
        <source>The top margin of &quot;上部空出&quot; in pixels, 0 to %1 (default: the settings file&apos;s, else %2).</source>
        <translation>&quot;上部空出&quot; 的上边距（像素），0 到 %1（默认：设置文件中的值，没有时为 %2）。</translation>
    </message>
    <message>
        <source>Refuse sheets that may not show what &quot;ffff.tbl&quot; holds (the table changed since the last build, or the sheets are not the ones it wrote). Without it such sheets are copied all the same, with a warning.</source>
        <translation>拒绝可能没有显示 &quot;ffff.tbl&quot; 内容的字模图（上次制作后码表改过，或字模图不是它写出的那两个）。不加此选项时，这样的字模图照样复制，并给出警告。</translation>
    </message>
    <message>
        <source>Copies &quot;a.bin&quot; and &quot;b.bin&quot; into the menu archive &quot;data\menu\menu_us.lgp&quot; as its menu font or its story font, as &quot;写入菜单&quot; and &quot;写入剧情&quot; do. The archive is checked before it changes, and a pristine copy of it is kept the first time. Sheets that may not show what &quot;ffff.tbl&quot; holds are named on standard error (refused with --strict).</source>
        <translation>像 &quot;写入菜单&quot; 和 &quot;写入剧情&quot; 一样，把 &quot;a.bin&quot; 和 &quot;b.bin&quot; 复制到菜单档案 &quot;data\menu\menu_us.lgp&quot; 中，作为菜单字库或剧情字库。修改前先检查档案，第一次修改时保留一份原始副本。可能没有显示 &quot;ffff.tbl&quot; 内容的字模图会在标准错误上指出（加 --strict 时拒绝）。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; holds %2 bytes, too few for slot %3 of a game save</source>
        <translation>&quot;%1&quot; 有 %2 字节，不够容纳游戏纪录文件的第 %3 个纪录</translation>
    </message>
    <message>
        <source>Slot %1 holds no saved game (its checksum does not match); its name fields are drawn as they stand.</source>
        <translation>纪录 %1 中没有游戏进度（校验和不符）；按名字字段现有的内容绘制。</translation>
    </message>
    <message>
        <source>No slot of &quot;%1&quot; holds a saved game</source>
        <translation>&quot;%1&quot; 的所有纪录中都没有游戏进度</translation>
    </message>
    <message>
        <source>The codes are not checked against the table: %1</source>
        <translation>代码没有与码表核对：%1</translation>
    </message>
    <message>
        <source>Draws TEXT from the game folder&apos;s built sheets instead of showing a sheet file: each character&apos;s cell from &quot;a.bin&quot; or &quot;b.bin&quot;, by the first row of &quot;ffff.tbl&quot; that holds it.</source>
        <translation>用游戏文件夹中已制作的字模图绘制 TEXT，而不是显示字模图文件：每个字符按 &quot;ffff.tbl&quot; 中第一个含有它的行，取 &quot;a.bin&quot; 或 &quot;b.bin&quot; 中的格子。</translation>
    </message>
    <message>
        <source>Draws the nine names of a slot of the save file SAVE (named from the current folder) from the game folder&apos;s built sheets, one name a line beside its character&apos;s label: each code exactly as the name field holds it, in its cell from &quot;a.bin&quot; or &quot;b.bin&quot;. This is how the game&apos;s menus will show the names. Codes the sheets have no cell for, and codes no row of &quot;ffff.tbl&quot; holds, are named on standard error.</source>
        <translation>用游戏文件夹中已制作的字模图绘制纪录文件 SAVE（从当前文件夹起算）某个纪录的九个名字，每行一个名字，旁边是人物的标签：每个代码完全按名字字段中保存的样子，取 &quot;a.bin&quot; 或 &quot;b.bin&quot; 中它的格子。这就是游戏菜单将显示的名字。字模图中没有格子的代码，以及 &quot;ffff.tbl&quot; 中没有行的代码，在标准错误上列出。</translation>
    </message>
    <message>
        <source>SAVE</source>
        <translation>纪录文件</translation>
    </message>
    <message>
        <source>With --save: the slot to draw, %1 to %2 (default %1).</source>
        <translation>与 --save 一起使用：要绘制的纪录，%1 到 %2（默认 %1）。</translation>
    </message>
    <message>
        <source>N</source>
        <translation>N</translation>
    </message>
    <message>
        <source>With --save: every slot that holds a saved game, one block per slot under its number.</source>
        <translation>与 --save 一起使用：所有含有游戏进度的纪录，每个纪录一块，标出纪录号。</translation>
    </message>
    <message>
        <source>With --text or --save: the menu spacing option A to E, as the window&apos;s preview spaces the cells (default: the option &quot;FF7.exe&quot; holds, else B).</source>
        <translation>与 --text 或 --save 一起使用：菜单间距选项 A 到 E，格子间距与窗口预览相同（默认：&quot;FF7.exe&quot; 中的选项，否则为 B）。</translation>
    </message>
    <message>
        <source>--slot and --all go with --save only.</source>
        <translation>--slot 和 --all 只能与 --save 一起使用。</translation>
    </message>
    <message>
        <source>Name the sheet file to show (SHEET.bin), --text or --save.</source>
        <translation>请指定要显示的字模图文件（SHEET.bin）、--text 或 --save。</translation>
    </message>
    <message>
        <source>Give a sheet file, --text or --save: one of them, not both.</source>
        <translation>请给出字模图文件、--text 或 --save 中的一个，不能同时给出。</translation>
    </message>
    <message>
        <source>Give --slot or --all, not both.</source>
        <translation>请给出 --slot 或 --all，不能同时给出。</translation>
    </message>
    <message>
        <source>The picture could not be made: it is %1 by %2 pixels, and a JPEG picture is at most %3 pixels wide and high. Write it as .png, or render a shorter text</source>
        <translation>无法写出图片：它有 %1 x %2 像素，而 JPEG 图片的宽和高最多 %3 像素。请写成 .png，或渲染更短的文字</translation>
    </message>
    <message>
        <source>STYLE</source>
        <translation>样式</translation>
    </message>
    <message>
        <source>--style &quot;%1&quot;: &quot;%2&quot; has no such style; it has: %3.</source>
        <translation>--style &quot;%1&quot;：&quot;%2&quot; 没有这个样式；它有：%3。</translation>
    </message>
    <message>
        <source>wrote &quot;%1&quot; and &quot;%2&quot; in %3 s, with %4.</source>
        <translation>已写入 &quot;%1&quot; 和 &quot;%2&quot;，用时 %3 秒，使用%4。</translation>
    </message>
    <message>
        <source>, with %1.</source>
        <translation>，使用%1。</translation>
    </message>
    <message>
        <source>Shows a sheet file as the game will show it: palette index 0 in the blue background colour, 1 black, 5 dark grey, 6 light grey and 3 white. Any other byte shows in magenta, and their count is printed. With --text, draws a line of text from the built sheets as the game will show it; with --save, the names a save holds, by the codes the save holds (use it to check a rename).</source>
        <translation>按游戏显示的样子显示字模图文件：调色板索引 0 为蓝色背景，1 为黑色，5 为深灰，6 为浅灰，3 为白色。其他字节显示为洋红色，并输出它们的个数。使用 --text 时，用已制作的字模图按游戏显示的样子绘制一行文字；使用 --save 时，按纪录文件中的代码绘制纪录文件里的名字（用来核对改名）。</translation>
    </message>
    <message>
        <source>The glyph font&apos;s family (default: the settings file&apos;s, else the window&apos;s start-up font, &quot;幼圆&quot; or the installed face standing in for it).</source>
        <translation>字模字体的名称（默认：设置文件中的值，没有时为窗口启动时的字体，即 &quot;幼圆&quot; 或代替它的已安装字体）。</translation>
    </message>
    <message>
        <source>The glyph font&apos;s character height in pixels, 1 to %1 (default: the settings file&apos;s, else %2).</source>
        <translation>字模字体的字高（像素），1 到 %1（默认：设置文件中的值，没有时为 %2）。</translation>
    </message>
    <message>
        <source>The family of the punctuation font. Default: the glyph font&apos;s when --font, --size or --style is given, as &quot;设置字体&quot; resets it; else the settings file&apos;s, else the glyph font&apos;s.</source>
        <translation>标点字体的名称。默认：给出 --font、--size 或 --style 时与字模字体相同，如同 &quot;设置字体&quot; 会重设标点字体；否则为设置文件中的值，没有时与字模字体相同。</translation>
    </message>
    <message>
        <source>The punctuation font&apos;s character height in pixels. Default: the glyph font&apos;s when --font, --size or --style is given; else the settings file&apos;s, else the glyph font&apos;s.</source>
        <translation>标点字体的字高（像素）。默认：给出 --font、--size 或 --style 时与字模字体相同；否则为设置文件中的值，没有时与字模字体相同。</translation>
    </message>
    <message>
        <source>The glyph font&apos;s style, as the font chooser and fc-list name it (Bold, Italic, ...); the punctuation font takes it too unless --punctuation-font is given (default: the settings file&apos;s, else the regular style).</source>
        <translation>字模字体的样式，按字体选择框和 fc-list 的叫法（Bold、Italic 等）；除非给出 --punctuation-font，标点字体也用这个样式（默认：设置文件中的值，没有时为常规样式）。</translation>
    </message>
    <message>
        <source>How 晄 and 瞭 are drawn: youyuan (晄 | 瞭 in 幼圆), simple (晃 | 了 in the glyph font) or full (晄 | 瞭 in the glyph font); default: the settings file&apos;s, else %1.</source>
        <translation>晄 和 瞭 的画法：youyuan（用幼圆画 晄 | 瞭）、simple（用字模字体画 晃 | 了）或 full（用字模字体画 晄 | 瞭）；默认：设置文件中的值，没有时为 %1。</translation>
    </message>
    <message>
        <source>The view opens in a window; its module was not loaded.</source>
        <translation>查看功能在窗口中打开；其模块未能载入。</translation>
    </message>
    <message>
        <source>[-C DIR]</source>
        <translation>[-C 文件夹]</translation>
    </message>
    <message>
        <source>Opens a window for proofreading the built sheets &quot;a.bin&quot; and &quot;b.bin&quot;: zoomed, with the cell grid, each finding of check (for the folder&apos;s settings) marked on its cell and listed beside, a find box, and a line of text or a save&apos;s names drawn from the sheets. It reloads what changes on the disk, takes no lock and writes nothing.</source>
        <translation>打开一个校对已制作字模图 &quot;a.bin&quot; 和 &quot;b.bin&quot; 的窗口：可放大，可显示格线，check（按文件夹的设置）的每项发现都标在其格子上并列在旁边，有查找框，还可用字模图画出一行文字或纪录文件中的名字。磁盘上的文件变化时会重新载入；不加锁，不写任何文件。</translation>
    </message>
    <message>
        <source>With SHEET.bin (&quot;a.bin&quot; or &quot;b.bin&quot;): frames each cell that check finds something on, for the game folder&apos;s settings, in the colour of the finding&apos;s kind as the view shows it, and prints check&apos;s counts. The game folder is the sheet file&apos;s, or the one -C names.</source>
        <translation>与 字模图.bin（&quot;a.bin&quot; 或 &quot;b.bin&quot;）一起使用：按游戏文件夹的设置，把 check 有所发现的每个格子用该发现种类的颜色框出（与查看窗口相同），并打印 check 的计数。游戏文件夹为字模图文件所在的文件夹，或 -C 指定的文件夹。</translation>
    </message>
    <message>
        <source>With SHEET.bin: each sheet pixel as a square of N x N pixels, %1 to %2 (default %1).</source>
        <translation>与 字模图.bin 一起使用：每个字模图像素画成 N x N 像素的方块，%1 到 %2（默认 %1）。</translation>
    </message>
    <message>
        <source>--findings marks the cells of &quot;a.bin&quot; or &quot;b.bin&quot;; &quot;%1&quot; is neither.</source>
        <translation>--findings 只标注 &quot;a.bin&quot; 或 &quot;b.bin&quot; 的格子；&quot;%1&quot; 两者都不是。</translation>
    </message>
    <message>
        <source>--findings and --zoom go with SHEET.bin only.</source>
        <translation>--findings 和 --zoom 只能与 字模图.bin 一起使用。</translation>
    </message>
    <message>
        <source>Name every key of a finding. Without it, a finding about more than eight codes names them as ranges of codes that follow one another (C000-C0BF), the first eight, and how many more.</source>
        <translation>列出每条发现涉及的所有键。不加此项时，涉及八个以上编码的发现把前后相连的编码写成范围（C000-C0BF），只列前八个范围，并说明还有多少个。</translation>
    </message>
    <message>
        <source>Nothing was changed (--strict)</source>
        <translation>没有改动任何文件（--strict）</translation>
    </message>
    <message>
        <source>&quot;%1&quot; holds no built sheets yet (&quot;a.bin&quot; and &quot;b.bin&quot;): run &quot;glyphkiln build&quot; (&quot;写全部字&quot;) in the game folder first</source>
        <translation>&quot;%1&quot; 中还没有制作好的字模图（&quot;a.bin&quot; 和 &quot;b.bin&quot;）：请先在游戏文件夹中运行 &quot;glyphkiln build&quot;（&quot;写全部字&quot;）制作字模图</translation>
    </message>
    <message>
        <source>No picture was written (--strict)</source>
        <translation>没有写出图片（--strict）</translation>
    </message>
    <message>
        <source>With --text or --save: refuse sheets that may not show what &quot;ffff.tbl&quot; holds (the table changed since the last build, or the sheets are not the ones it wrote), with exit status 1 and no picture, as install-font --strict does. Without it such sheets are drawn all the same, with a warning.</source>
        <translation>与 --text 或 --save 一起使用：拒绝可能没有显示 &quot;ffff.tbl&quot; 内容的字模图（上次制作后码表改过，或字模图不是它写出的那两个），以退出状态 1 结束且不写图片，与 install-font --strict 相同。不加此选项时，这样的字模图照样画出，并给出警告。</translation>
    </message>
    <message>
        <source>[options] SHEET.bin [--findings [-C DIR]] [--zoom N] -o PICTURE.png | --text TEXT [-C DIR] [--spacing A-E] [--strict] -o PICTURE.png | --save SAVE [--slot N | --all] [-C DIR] [--spacing A-E] [--strict] -o PICTURE.png</source>
        <translation>[选项] 字模图.bin [--findings [-C 文件夹]] [--zoom N] -o 图片.png | --text 文字 [-C 文件夹] [--spacing A-E] [--strict] -o 图片.png | --save 纪录文件 [--slot N | --all] [-C 文件夹] [--spacing A-E] [--strict] -o 图片.png</translation>
    </message>
    <message>
        <source>--strict goes with --text or --save.</source>
        <translation>--strict 只能与 --text 或 --save 一起使用。</translation>
    </message>
    <message>
        <source>--spacing and -C go with --text, --save or --findings.</source>
        <translation>--spacing 和 -C 只能与 --text、--save 或 --findings 一起使用。</translation>
    </message>
    <message>
        <source>would write &quot;%1&quot; and &quot;%2&quot; (drawn in %3 s), with %4.</source>
        <translation>将写入“%1”和“%2”（绘制用时 %3 秒），使用%4。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; at %2 to %3 (%4 font): &quot;%5&quot;, %6 bytes, %7 of them different</source>
        <translation>“%1”的 %2 到 %3（%4字库）：“%5”，%6 字节，其中 %7 字节不同</translation>
    </message>
    <message>
        <source>menu</source>
        <translation>菜单</translation>
    </message>
    <message>
        <source>story</source>
        <translation>剧情</translation>
    </message>
    <message>
        <source>&quot;%1&quot; at %2 (%3): %4, unchanged</source>
        <translation>“%1”的 %2（%3）：%4，不变</translation>
    </message>
    <message>
        <source>&quot;%1&quot; at %2 (%3): %4 -&gt; %5</source>
        <translation>“%1”的 %2（%3）：%4 -&gt; %5</translation>
    </message>
    <message>
        <source>a picture</source>
        <translation>图片</translation>
    </message>
    <message>
        <source>The codes cannot be checked against the table (%1); no picture was written (--strict)</source>
        <translation>代码无法与码表核对（%1）；没有写出图片（--strict）</translation>
    </message>
    <message>
        <source>A file of the translated script, or a folder: every file below it whose name --script-glob matches. The arguments after the options name more. Each character without a row the sheets draw is an error at FILE:LINE:COLUMN, where COLUMN counts characters from 1, a tab and a Chinese character one each (as VS Code jumps to it). ASCII (the game&apos;s own letters) is not looked up. Also: characters GBK lacks, files in no encoding read (UTF-8, UTF-16 with a byte-order mark, GBK), and a note with the rows no script uses.</source>
        <translation>译文脚本的一个文件，或一个文件夹：其下名字与 --script-glob 相符的每个文件。选项后面的参数可再列出更多。码表中没有字模图会绘制的行的每个字都是一条错误，位置写作 文件:行:列，列从 1 起按字符计数，制表符和汉字各算一个（与 VS Code 跳转时相同）。ASCII 字符（游戏自己的字母）不查表。另外报告：GBK 没有的字、不是可读编码（UTF-8、带字节顺序标记的 UTF-16、GBK）的文件，以及列出没有脚本使用的行的一条提示。</translation>
    </message>
    <message>
        <source>FILE|DIR</source>
        <translation>文件|文件夹</translation>
    </message>
    <message>
        <source>One more pattern of the file names read in a folder given to --script, letter case aside (%1 always).</source>
        <translation>在交给 --script 的文件夹中再读取一种文件名模式，不区分大小写（%1 总会读取）。</translation>
    </message>
    <message>
        <source>PATTERN</source>
        <translation>模式</translation>
    </message>
    <message>
        <source>A regular expression (Perl&apos;s syntax) for markup in the script that is not text, such as control codes or comments: what it matches is not looked up. ^ and $ match at each line. Give it as often as needed.</source>
        <translation>一个正则表达式（Perl 语法），匹配脚本中不属于正文的标记，例如控制码或注释：匹配到的部分不查表。^ 和 $ 在每一行匹配。可以多次给出。</translation>
    </message>
    <message>
        <source>REGEX</source>
        <translation>正则表达式</translation>
    </message>
    <message>
        <source>With --script: more script files or folders.</source>
        <translation>与 --script 一起：更多脚本文件或文件夹。</translation>
    </message>
    <message>
        <source>[FILE|DIR]...</source>
        <translation>[文件|文件夹]...</translation>
    </message>
    <message>
        <source>Unexpected argument &quot;%1&quot;: script files follow --script.</source>
        <translation>多余的参数 &quot;%1&quot;：脚本文件要放在 --script 后面。</translation>
    </message>
    <message>
        <source>--script-glob and --ignore go with --script only.</source>
        <translation>--script-glob 和 --ignore 只能与 --script 一起使用。</translation>
    </message>
    <message>
        <source>a regular expression (%1 at character %2)</source>
        <translation>一个正则表达式（第 %2 个字符处：%1）</translation>
    </message>
    <message>
        <source>the script files are not checked: the table has no rows to check them against</source>
        <translation>没有检查脚本文件：码表中没有可以对照的行</translation>
    </message>
    <message>
        <source>no file below it matches %1</source>
        <translation>其下没有与 %1 相符的文件</translation>
    </message>
    <message>
        <source>Checks first, as check does, and when it finds an error (a key missing, a character the font lacks, glyph ink outside a cell, a character of the --script files without a row) prints its lines, writes nothing and exits with status 1.</source>
        <translation>先像 check 一样检查；发现错误（缺少编码、字体中没有的字、字形超出格子、--script 文件中没有行的字）时输出检查结果，不写入任何文件，并以状态 1 退出。</translation>
    </message>
    <message>
        <source>[options] [--script FILE|DIR [FILE|DIR]...]</source>
        <translation>[选项] [--script 文件|文件夹 [文件|文件夹]...]</translation>
    </message>
    <message>
        <source>Checks the game folder&apos;s &quot;ffff.tbl&quot; and the fonts a build would draw it in, and writes nothing in the game folder (each glyph&apos;s ink box is kept in the user&apos;s cache folder, so that the next check rasterises only new characters). Prints every finding on a line of its own, starting with the key it concerns, errors first, then the counts. With --script, also checks that every character of the translated script has a row the sheets draw. Exit status 0 when there are only notes, 1 when there are errors.</source>
        <translation>检查游戏文件夹的 &quot;ffff.tbl&quot; 以及制作字库时绘制它所用的字体，不在游戏文件夹中写入任何文件（每个字形的墨迹范围保存在用户的缓存文件夹中，下次检查只需栅格化新增的字）。每条发现单独一行，以相关的编码开头，错误在前，最后是计数。给出 --script 时，还检查译文脚本的每个字在码表中都有字模图会绘制的行。只有提示时退出状态为 0，有错误时为 1。</translation>
    </message>
</context>
<context>
    <name>HistoryTexts</name>
    <message>
        <source>line %1 is not what a history manifest holds</source>
        <translation>第 %1 行不是历史清单的内容</translation>
    </message>
    <message>
        <source>it names &quot;%1&quot;, which is none of the game&apos;s files</source>
        <translation>它指向“%1”，这不是游戏的文件</translation>
    </message>
    <message>
        <source>it is larger than any history manifest</source>
        <translation>它比任何历史清单都大</translation>
    </message>
    <message>
        <source>it is not a history manifest of these tools</source>
        <translation>它不是本工具的历史清单</translation>
    </message>
    <message>
        <source>it names no file</source>
        <translation>它没有指向任何文件</translation>
    </message>
    <message>
        <source>&quot;%1&quot; was changed after job %2 by job %3 (%4, %5): undo job %3 first, or give --force to put back the files of job %2 all the same. Nothing was changed</source>
        <translation>“%1”在作业 %2 之后被作业 %3（%4，%5）改过：请先撤销作业 %3，或加 --force 照样恢复作业 %2 的文件。什么都没有改</translation>
    </message>
    <message>
        <source>&quot;%1&quot; was changed after job %2 by something other than these tools: give --force to put back the files of job %2 all the same. Nothing was changed</source>
        <translation>“%1”在作业 %2 之后被本工具以外的程序改过：加 --force 可照样恢复作业 %2 的文件。什么都没有改</translation>
    </message>
    <message>
        <source>There is nothing to undo: every job the history holds is undone already</source>
        <translation>没有可撤销的作业：历史中的作业都已撤销</translation>
    </message>
    <message>
        <source>The history holds no job %1 (see the list that history gives)</source>
        <translation>历史中没有作业 %1（请看 history 列出的作业）</translation>
    </message>
    <message>
        <source>Job %1 is an undo: redo takes it back</source>
        <translation>作业 %1 是一次撤销：用 redo 可以取消它</translation>
    </message>
    <message>
        <source>Job %1 is undone already</source>
        <translation>作业 %1 已经撤销</translation>
    </message>
    <message>
        <source>There is nothing to redo: no undo stands since the last change</source>
        <translation>没有可重做的作业：上次更改之后没有撤销</translation>
    </message>
    <message>
        <source>it is a symbolic link</source>
        <translation>它是符号链接</translation>
    </message>
    <message>
        <source>it is not a folder</source>
        <translation>它不是文件夹</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>它不是普通文件</translation>
    </message>
    <message>
        <source>it belongs to user %1, who is neither you nor the game folder&apos;s owner</source>
        <translation>它属于用户 %1，既不是您，也不是游戏文件夹的所有者</translation>
    </message>
    <message>
        <source>it is too large</source>
        <translation>它太大</translation>
    </message>
    <message>
        <source>its manifest: %1</source>
        <translation>它的清单：%1</translation>
    </message>
    <message>
        <source>its manifest names job %1</source>
        <translation>它的清单写的是作业 %1</translation>
    </message>
    <message>
        <source>its kept file &quot;%1&quot;: %2</source>
        <translation>它保留的文件“%1”：%2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a part of the history these tools write (%2), so the history was not acted on. Look at it, and remove it if nothing of yours needs it</source>
        <translation>“%1”不是本工具写的历史（%2），因此没有使用历史。请检查它，如果您不需要它就删除</translation>
    </message>
    <message>
        <source>(put back the files of job %1)</source>
        <translation>（恢复了作业 %1 的文件）</translation>
    </message>
    <message>
        <source>(took back undo %1)</source>
        <translation>（取消了撤销 %1）</translation>
    </message>
    <message>
        <source>[undone]</source>
        <translation>[已撤销]</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a part of the history these tools write (%2); it is left out and never acted on.</source>
        <translation>“%1”不是本工具写的历史（%2）；已略过，不会使用它。</translation>
    </message>
    <message>
        <source>%1 jobs, %2 bytes kept in &quot;%3&quot; (at most %4 jobs and %5 bytes).</source>
        <translation>“%3”中保留了 %1 个作业，共 %2 字节（最多 %4 个作业、%5 字节）。</translation>
    </message>
    <message>
        <source>Keep at most N jobs in the game folder&apos;s history from now on (default %1); the oldest go first.</source>
        <translation>从现在起，游戏文件夹的历史最多保留 N 个作业（默认 %1）；最早的先删除。</translation>
    </message>
    <message>
        <source>Keep at most this many bytes of old files in the history from now on (default %1); the oldest jobs go first, the newest always stays.</source>
        <translation>从现在起，历史中的旧文件最多保留这么多字节（默认 %1）；最早的作业先删除，最新的作业总会保留。</translation>
    </message>
    <message>
        <source>a number of bytes</source>
        <translation>字节数</translation>
    </message>
    <message>
        <source>[options]</source>
        <translation>[选项]</translation>
    </message>
    <message>
        <source>Lists the jobs that changed the game folder&apos;s files and can be undone, newest first: number, time, program and command or button, files. Both programs share this history; undo and redo walk through it.</source>
        <translation>列出改动过游戏文件夹中文件、可以撤销的作业，最新的在前：编号、时间、程序和命令或按钮、文件。两个程序共用这份历史；undo 和 redo 在其中前后移动。</translation>
    </message>
    <message>
        <source>a file of the game</source>
        <translation>游戏的文件</translation>
    </message>
    <message>
        <source>The history holds no job %1</source>
        <translation>历史中没有作业 %1</translation>
    </message>
    <message>
        <source>The history&apos;s copy of &quot;%1&quot; in job %2 is not what that job replaced: &quot;%3&quot; was changed since. Nothing was changed</source>
        <translation>作业 %2 在历史中保存的“%1”已不是该作业替换掉的内容：“%3”之后被改过。什么都没有改</translation>
    </message>
    <message>
        <source>The history changed while it was read. Nothing was changed: try again</source>
        <translation>读取历史时它被改动了。什么都没有改：请再试一次</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be removed by an undo</source>
        <translation>“%1”不能由撤销删除</translation>
    </message>
    <message>
        <source>Redid job %1: put back %2. This is job %3 of the history; undo takes it back.</source>
        <translation>已重做作业 %1：恢复了 %2。这是历史中的作业 %3；用 undo 可以取消它。</translation>
    </message>
    <message>
        <source>Undid job %1: put back %2. This is job %3 of the history; redo takes it back.</source>
        <translation>已撤销作业 %1：恢复了 %2。这是历史中的作业 %3；用 redo 可以取消它。</translation>
    </message>
    <message>
        <source>Put the files back even where a file was changed after the job (by a later job or another program); what they hold now stays in the history, so a redo brings it back.</source>
        <translation>即使某个文件在该作业之后被改过（被后来的作业或其他程序），也照样恢复；它现在的内容保留在历史中，用 redo 可以找回。</translation>
    </message>
    <message>
        <source>The job to undo, by its number in history&apos;s list (default: the newest job not undone yet).</source>
        <translation>要撤销的作业，即 history 列表中的编号（默认：最新的未撤销作业）。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a job number of the history.</source>
        <translation>“%1”不是历史中的作业编号。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; had changed since; put back all the same (--force).</source>
        <translation>“%1”之后被改过；照样恢复了（--force）。</translation>
    </message>
    <message>
        <source>[options] [N]</source>
        <translation>[选项] [N]</translation>
    </message>
    <message>
        <source>Puts back the files of the newest job of the game folder&apos;s history (or of job N) as they were before it, as one job under the folder&apos;s lock. It refuses, changing nothing, when a file was changed after that job, naming the file and the job that changed it (--force puts it back all the same). The undo is a job of the history too, so redo takes it back.</source>
        <translation>把游戏文件夹历史中最新作业（或作业 N）的文件恢复到该作业之前的样子，作为一个作业在文件夹锁定下完成。如果某个文件在该作业之后被改过，就拒绝执行，什么都不改，并指出该文件和改动它的作业（--force 照样恢复）。撤销本身也是历史中的作业，用 redo 可以取消。</translation>
    </message>
    <message>
        <source>Puts back what the newest undo took away, as undo does, refusing likewise when a file was changed since.</source>
        <translation>像 undo 一样恢复最近一次撤销去掉的内容；文件之后被改过时同样拒绝。</translation>
    </message>
    <message>
        <source>Would put back &quot;%1&quot; as it was before job %2.</source>
        <translation>将把“%1”恢复到作业 %2 之前的样子。</translation>
    </message>
    <message>
        <source>Would put back &quot;%1&quot; as job %2 left it.</source>
        <translation>将把“%1”恢复到作业 %2 完成后的样子。</translation>
    </message>
</context>
<context>
    <name>LauncherTexts</name>
    <message>
        <source>Usage: run-in-game-folder %1 [GAME FOLDER]
&quot;run-in-game-folder --help&quot; tells more.</source>
        <translation>用法：run-in-game-folder %1 [游戏文件夹]
详见“run-in-game-folder --help”。</translation>
    </message>
    <message>
        <source>Starts glyphkiln or rosterpen in the game&apos;s folder, the folder that holds FF7.exe, as if the program had been copied there: the program works on the game&apos;s files in that folder, and rosterpen saves the character table ffff.tbl there, where glyphkiln reads it. Without a folder, a folder chooser asks for one; a folder without FF7.exe is used only once you confirm it.</source>
        <translation>在游戏文件夹（放有 FF7.exe 的文件夹）里启动 glyphkiln 或 rosterpen，就像把程序复制到了那里一样：程序处理该文件夹里的游戏文件，rosterpen 也把码表 ffff.tbl 保存在那里，正是 glyphkiln 读取它的地方。没有给出文件夹时，会弹出文件夹选择框；没有 FF7.exe 的文件夹要经你确认才会使用。</translation>
    </message>
    <message>
        <source>The program to start: %1.</source>
        <translation>要启动的程序：%1。</translation>
    </message>
    <message>
        <source>The game&apos;s folder, or a file in it such as its FF7.exe.</source>
        <translation>游戏文件夹，或其中的一个文件，例如它的 FF7.exe。</translation>
    </message>
    <message>
        <source>[GAME FOLDER]</source>
        <translation>[游戏文件夹]</translation>
    </message>
    <message>
        <source>Folder not found: &quot;%1&quot;</source>
        <translation>找不到文件夹：“%1”</translation>
    </message>
    <message>
        <source>%1: choose the game&apos;s folder</source>
        <translation>%1：选择游戏文件夹</translation>
    </message>
    <message>
        <source>%1 holds no FF7.exe; it may not be the game&apos;s folder.

Start %2 there anyway?</source>
        <translation>%1 里没有 FF7.exe，可能不是游戏文件夹。

仍然在这里启动 %2 吗？</translation>
    </message>
    <message>
        <source>Program not found</source>
        <translation>找不到程序</translation>
    </message>
    <message>
        <source>Cannot enter folder</source>
        <translation>无法进入文件夹</translation>
    </message>
    <message>
        <source>Cannot start</source>
        <translation>无法启动</translation>
    </message>
    <message>
        <source>Shows this help.</source>
        <translation>显示本帮助。</translation>
    </message>
    <message>
        <source>--view starts glyphkiln&apos;s view; rosterpen has none.
%1</source>
        <translation>--view 用于打开 glyphkiln 的查看窗口；rosterpen 没有查看窗口。
%1</translation>
    </message>
    <message>
        <source>With glyphkiln: opens its proofreading view (glyphkiln view) on the game folder instead of its window.</source>
        <translation>与 glyphkiln 一起使用：在游戏文件夹中打开它的校对查看窗口（glyphkiln view），而不是它的主窗口。</translation>
    </message>
</context>
<context>
    <name>NameChangeTexts</name>
    <message>
        <source>No save file was chosen, so none was written. Choose one with &quot;选择纪录&quot; first</source>
        <translation>没有选择纪录文件，所以没有写入纪录文件。请先用“选择纪录”选择一个</translation>
    </message>
    <message>
        <source>There is no save slot %1: the slots are numbered 1 to %2</source>
        <translation>没有第 %1 个纪录：纪录的编号是 1 到 %2</translation>
    </message>
    <message>
        <source>The table &quot;%1&quot; or the save file &quot;%2&quot; was changed by another job since the save was selected. Nothing was changed: select the save again</source>
        <translation>选择纪录之后，码表“%1”或纪录文件“%2”已被另一个任务改动。没有任何改动：请重新选择纪录</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a game save: it holds %2 bytes, and a game save holds exactly %3 (a header of %4 and %5 slots of %6)</source>
        <translation>“%1”不是游戏纪录：它有 %2 字节，而游戏纪录正好是 %3 字节（%4 字节的文件头和 %5 个 %6 字节的纪录）</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a game save: it changed while it was read</source>
        <translation>“%1”不是游戏纪录：读取时它被改动了</translation>
    </message>
    <message>
        <source>Slot %1 of the save file &quot;%2&quot; holds no saved game: its checksum does not match its contents</source>
        <translation>纪录文件“%2”的第 %1 个纪录没有游戏进度：校验和与内容不符</translation>
    </message>
    <message>
        <source>it is a folder of the system</source>
        <translation>它是系统的文件夹</translation>
    </message>
    <message>
        <source>it holds no &quot;ffff.tbl&quot;</source>
        <translation>其中没有 &quot;ffff.tbl&quot;</translation>
    </message>
    <message>
        <source>rosterpen cannot write in it</source>
        <translation>rosterpen 不能在其中写入</translation>
    </message>
    <message>
        <source>rosterpen saves the table beside itself, in &quot;%1&quot;, which is no game folder: %2. Start it in the game folder with &quot;run-in-game-folder rosterpen GAME_FOLDER&quot; (or through a link to it in the game folder), so that the table goes where glyphkiln reads it. Nothing was changed</source>
        <translation>rosterpen 把码表保存在自己所在的文件夹 &quot;%1&quot; 中，但它不是游戏文件夹：%2。请用 &quot;run-in-game-folder rosterpen 游戏文件夹&quot;（或通过游戏文件夹中指向它的链接）在游戏文件夹中启动它，这样码表才会保存到 glyphkiln 读取的地方。没有改动任何文件</translation>
    </message>
    <message>
        <source>a character table</source>
        <translation>码表</translation>
    </message>
    <message>
        <source>a game save of %1 bytes</source>
        <translation>%1 字节的纪录文件</translation>
    </message>
</context>
<context>
    <name>NameRowTexts</name>
    <message>
        <source>Line %1 of the character table (&quot;%2&quot;) has no key of four upper-case hexadecimal digits, so it cannot give a name its code. Nothing was changed</source>
        <translation>码表第 %1 行（“%2”）的键不是四位大写十六进制数字，无法为名字提供编码。没有任何改动</translation>
    </message>
    <message>
        <source>Lines %1 and %2 of the character table have the same key %3, so a name with that code would not read as one character. Nothing was changed</source>
        <translation>码表第 %1 行和第 %2 行的键同为 %3，使用此编码的名字无法读作一个字符。没有任何改动</translation>
    </message>
    <message>
        <source>The name-character area has %1 free rows; the names need %2. Nothing was changed</source>
        <translation>名字字符区有 %1 个空闲行；这些名字需要 %2 个。没有任何改动</translation>
    </message>
    <message>
        <source>it does not exist</source>
        <translation>它不存在</translation>
    </message>
    <message>
        <source>it is not a folder</source>
        <translation>它不是文件夹</translation>
    </message>
    <message>
        <source>its entries cannot be read</source>
        <translation>无法读取其中的内容</translation>
    </message>
    <message>
        <source>The saves in &quot;%1&quot; cannot be kept: %2. Nothing was changed</source>
        <translation>无法保留 &quot;%1&quot; 中的纪录文件：%2。没有改动任何文件</translation>
    </message>
</context>
<context>
    <name>PlatformTexts</name>
    <message>
        <source>No GBK code for &quot;%1&quot;</source>
        <translation>GBK 编码中没有“%1”</translation>
    </message>
    <message>
        <source>Show this help and exit.</source>
        <translation>显示此帮助并退出。</translation>
    </message>
    <message>
        <source>Show this help and the help of every command, then exit.</source>
        <translation>显示此帮助和每个命令的帮助，然后退出。</translation>
    </message>
    <message>
        <source>Show the program&apos;s version and exit.</source>
        <translation>显示程序的版本并退出。</translation>
    </message>
    <message>
        <source>Try &quot;%1 --help&quot;.</source>
        <translation>请运行 &quot;%1 --help&quot; 查看帮助。</translation>
    </message>
    <message>
        <source>Commands:</source>
        <translation>命令：</translation>
    </message>
    <message>
        <source>[COMMAND] [options]</source>
        <translation>[命令] [选项]</translation>
    </message>
    <message>
        <source>Run &quot;%1 COMMAND --help&quot; for the options of a command.</source>
        <translation>运行 &quot;%1 命令 --help&quot; 查看某个命令的选项。</translation>
    </message>
    <message>
        <source>A command word must come first.</source>
        <translation>命令词必须放在最前面。</translation>
    </message>
    <message>
        <source>Unexpected argument &quot;%1&quot;.</source>
        <translation>多余的参数 &quot;%1&quot;。</translation>
    </message>
    <message>
        <source>An argument is missing. %1</source>
        <translation>缺少参数。%1</translation>
    </message>
    <message>
        <source>Unknown command &quot;%1&quot;.</source>
        <translation>未知的命令 &quot;%1&quot;。</translation>
    </message>
    <message>
        <source>Unexpected argument &quot;%1&quot;: a command word must come first, and the window takes only Qt&apos;s own options.</source>
        <translation>多余的参数 &quot;%1&quot;：命令词必须放在最前面，而窗口只接受 Qt 自己的选项。</translation>
    </message>
    <message>
        <source>The game&apos;s folder, holding its files (default: the current folder).</source>
        <translation>游戏文件夹，存放游戏的文件（默认：当前文件夹）。</translation>
    </message>
    <message>
        <source>DIR</source>
        <translation>文件夹</translation>
    </message>
    <message>
        <source>an existing folder</source>
        <translation>一个已存在的文件夹</translation>
    </message>
    <message>
        <source>a whole number from %1 to %2</source>
        <translation>%1 到 %2 之间的整数</translation>
    </message>
    <message>
        <source>one of %1</source>
        <translation>以下之一：%1</translation>
    </message>
    <message>
        <source>--%1 &quot;%2&quot;: expected %3.</source>
        <translation>--%1 &quot;%2&quot;：应为%3。</translation>
    </message>
    <message>
        <source>--%1 is given %2 times (&quot;%3&quot;); give it once.</source>
        <translation>--%1 给出了 %2 次（“%3”）；只能给出一次。</translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot;.</source>
        <translation>%1：“%2”。</translation>
    </message>
    <message>
        <source>A symbolic link to &quot;%1&quot; stands there, and a backup is never written through a link. Move it away and try again.</source>
        <translation>那里是一个指向“%1”的符号链接，而备份绝不会通过链接写入。请把它移开后重试。</translation>
    </message>
    <message>
        <source>It is %1, not a backup file. Move it away and try again.</source>
        <translation>那里是%1，不是备份文件。请把它移开后重试。</translation>
    </message>
    <message>
        <source>It holds more than the %1 bytes it can hold here.</source>
        <translation>它超过了这里所能容纳的 %1 字节。</translation>
    </message>
    <message>
        <source>Another job is changing the files in &quot;%1&quot;. Nothing was changed; try again when it has finished.</source>
        <translation>另一个任务正在修改“%1”中的文件。没有做任何更改；请等它结束后重试。</translation>
    </message>
    <message>
        <source>Another job is changing the files in &quot;%1&quot;: %2 (process %3) holds its lock. Nothing was changed; try again when it has finished.</source>
        <translation>另一个任务正在修改“%1”中的文件：%2（进程 %3）持有它的锁。没有做任何更改；请等它结束后重试。</translation>
    </message>
    <message>
        <source>a file</source>
        <translation>一个文件</translation>
    </message>
    <message>
        <source>a folder</source>
        <translation>一个文件夹</translation>
    </message>
    <message>
        <source>a symbolic link</source>
        <translation>一个符号链接</translation>
    </message>
    <message>
        <source>a FIFO (named pipe)</source>
        <translation>一个 FIFO（命名管道）</translation>
    </message>
    <message>
        <source>a device</source>
        <translation>一个设备</translation>
    </message>
    <message>
        <source>a socket</source>
        <translation>一个套接字</translation>
    </message>
    <message>
        <source>something that is not a file</source>
        <translation>某种不是文件的东西</translation>
    </message>
    <message>
        <source>It is %1, not a regular file.</source>
        <translation>它是%1，不是普通文件。</translation>
    </message>
    <message>
        <source>It holds %1 bytes, more than the %2 bytes it can hold here.</source>
        <translation>它有 %1 字节，超过了这里所能容纳的 %2 字节。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a record this program writes (%2), so it was not acted on. Look at it, and remove it if nothing of yours needs it</source>
        <translation>“%1”不是本程序写下的日志（%2），因此未按它做任何事。请查看它；若你不需要它，请删除它</translation>
    </message>
    <message>
        <source>it is a symbolic link to &quot;%1&quot;</source>
        <translation>它是一个符号链接，指向“%1”</translation>
    </message>
    <message>
        <source>it is %1</source>
        <translation>它是%1</translation>
    </message>
    <message>
        <source>it belongs to user %1, who is neither you nor the folder&apos;s owner</source>
        <translation>它属于用户 %1，既不是你，也不是该文件夹的所有者</translation>
    </message>
    <message>
        <source>its content is not that of a record</source>
        <translation>它的内容不是日志的内容</translation>
    </message>
    <message>
        <source>The replacement that &quot;%1&quot; records could not be finished: %2</source>
        <translation>无法完成“%1”中的替换：%2</translation>
    </message>
    <message>
        <source>The replacement that &quot;%1&quot; records could not be undone: %2</source>
        <translation>无法撤销“%1”中的替换：%2</translation>
    </message>
    <message>
        <source>A stopped job&apos;s replacement in &quot;%1&quot; was finished: %2 replaced.</source>
        <translation>已完成一个中断的任务在“%1”中的替换：%2 已替换。</translation>
    </message>
    <message>
        <source>It holds %1 bytes and &quot;%2&quot; holds %3, so it cannot be its pristine copy. Move it away and try again.</source>
        <translation>它有 %1 字节，而“%2”有 %3 字节，所以它不可能是原始副本。请把它移走后重试。</translation>
    </message>
    <message>
        <source>Cannot write through &quot;%1&quot;: it is a symbolic link to &quot;%2&quot;, %3. A link is written through only to a regular file owned by the link&apos;s owner. Nothing was changed</source>
        <translation>无法经由“%1”写入：它是指向“%2”的符号链接，%3。只有当链接指向链接所有者的普通文件时才会经由它写入。没有改动任何文件</translation>
    </message>
    <message>
        <source>where nothing stands</source>
        <translation>而那里什么都没有</translation>
    </message>
    <message>
        <source>which is %1</source>
        <translation>那是%1</translation>
    </message>
    <message>
        <source>a file of user %1, while the link &quot;%2&quot; belongs to user %3</source>
        <translation>那是用户 %1 的文件，而链接“%2”属于用户 %3</translation>
    </message>
    <message>
        <source>The lock of the folder cannot be made: %1</source>
        <translation>无法建立文件夹的锁：%1</translation>
    </message>
    <message>
        <source>%1 stands there. Move it away and try again.</source>
        <translation>那里是%1。请把它移走后重试。</translation>
    </message>
    <message>
        <source>The files in &quot;%1&quot; cannot be locked: %2</source>
        <translation>无法锁定“%1”中的文件：%2</translation>
    </message>
    <message>
        <source>The name of the folder &quot;%1&quot; is not UTF-8 text (a folder unpacked from a Windows archive keeps GBK bytes in its name), so its files cannot be named. Rename it to UTF-8 text in its parent folder &quot;%2&quot;, for example with: convmv -f GBK -t UTF-8 -r --notest &lt;the folder&gt;</source>
        <translation>文件夹“%1”的名字不是 UTF-8 文本（从 Windows 压缩包解出的文件夹名字里保留着 GBK 字节），因此无法指名其中的文件。请在它的上级文件夹“%2”中把它改名为 UTF-8 文本，例如用：convmv -f GBK -t UTF-8 -r --notest &lt;该文件夹&gt;</translation>
    </message>
    <message>
        <source>A stopped job&apos;s unfinished writes in &quot;%1&quot; were rolled back: %2 left as they were.</source>
        <translation>已撤销一个中断的任务在“%1”中未完成的写入：%2 保持原样。</translation>
    </message>
    <message>
        <source>%1: the window cannot open: its module %2 cannot be loaded.
%3
Installing the program again brings it back.</source>
        <translation>%1：窗口无法打开：无法加载它的模块 %2。
%3
重新安装本程序即可恢复。</translation>
    </message>
    <message>
        <source> or </source>
        <translation> 或 </translation>
    </message>
    <message>
        <source>None of these is there, or another user could have put or changed the one that is.</source>
        <translation>这些位置都没有该模块，或者现有的模块可能被其他用户放置或改动过。</translation>
    </message>
    <message>
        <source>Game saves (*.ff7)</source>
        <translation>游戏纪录文件 (*.ff7)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>所有文件 (*)</translation>
    </message>
    <message>
        <source>Would write &quot;%1&quot; (%2 bytes), a new file.</source>
        <translation>将写入“%1”（%2 字节），新文件。</translation>
    </message>
    <message>
        <source>Would write &quot;%1&quot; (%2 bytes), replacing different bytes.</source>
        <translation>将写入“%1”（%2 字节），替换不同的内容。</translation>
    </message>
    <message>
        <source>Would write &quot;%1&quot; (%2 bytes), the same bytes as now.</source>
        <translation>将写入“%1”（%2 字节），与现有内容相同。</translation>
    </message>
    <message>
        <source>Make every check and computation of the job and print what it would change, without taking the folder&apos;s lock or writing anything; the exit status is the job&apos;s.</source>
        <translation>做完作业的所有检查和计算，并列出它将改动的内容，但不锁定文件夹，也不写入任何文件；退出状态与作业相同。</translation>
    </message>
    <message>
        <source>Nothing was written (--dry-run).</source>
        <translation>没有写入任何文件（--dry-run）。</translation>
    </message>
    <message>
        <source>The folder &quot;%1&quot; cannot be opened: %2</source>
        <translation>无法打开文件夹“%1”：%2</translation>
    </message>
    <message>
        <source>a folder of user %1, while the link &quot;%2&quot; belongs to user %3</source>
        <translation>它是用户 %1 的文件夹，而链接“%2”属于用户 %3</translation>
    </message>
    <message>
        <source>and this file is the program&apos;s own, never written through a link</source>
        <translation>而这个文件是程序自己的文件，从不通过链接写入</translation>
    </message>
    <message>
        <source>which is not %1</source>
        <translation>它不是%1</translation>
    </message>
    <message>
        <source>The files in &quot;%1&quot; are already being changed by another job of this program. Nothing was changed.</source>
        <translation>“%1”中的文件已经在被本程序的另一个任务修改。没有任何改动。</translation>
    </message>
    <message>
        <source>A stopped job&apos;s record in &quot;%1&quot; names files that changed since or cannot be reached; they were left as they are: %2.</source>
        <translation>“%1”中一个中断任务的日志提到的文件此后已被改动或无法访问，它们保持原样：%2。</translation>
    </message>
    <message>
        <source>%1: the window needs a display, and this session has none (neither DISPLAY nor WAYLAND_DISPLAY is set). The commands work without one: %1 --help</source>
        <translation>%1：窗口需要显示器，而本会话没有（DISPLAY 和 WAYLAND_DISPLAY 都未设置）。命令行命令不需要显示器：%1 --help</translation>
    </message>
</context>
<context>
    <name>ProofingTexts</name>
    <message>
        <source>line %1</source>
        <translation>第 %1 行</translation>
    </message>
    <message>
        <source>the row has no &quot;=&quot;: &quot;%1&quot;</source>
        <translation>该行没有 &quot;=&quot;：&quot;%1&quot;</translation>
    </message>
    <message>
        <source>%1: the key is not four upper-case hexadecimal digits</source>
        <translation>%1：编码不是四位大写十六进制数字</translation>
    </message>
    <message>
        <source>%1: out of ascending order, after %2</source>
        <translation>%1：未按升序排列，位于 %2 之后</translation>
    </message>
    <message>
        <source>the key stands on %1 lines: %2; the build uses the first</source>
        <translation>该编码出现在 %1 行：%2；制作字库时使用第一行</translation>
    </message>
    <message>
        <source>the table has no rows</source>
        <translation>码表没有任何行</translation>
    </message>
    <message>
        <source>no row; the build reports &quot;Wrong: %1&quot; and repeats the character before</source>
        <translation>没有该行；制作字库时报告 &quot;Wrong: %1&quot;，并重复前一个字符</translation>
    </message>
    <message>
        <source>%1: the value holds bytes that are not GBK text</source>
        <translation>%1：值中含有不是 GBK 文本的字节</translation>
    </message>
    <message>
        <source>the value is empty; the cell stays empty</source>
        <translation>值为空；格子保持空白</translation>
    </message>
    <message>
        <source>the value &quot;%1&quot; holds %2 characters; the cell shows what fits</source>
        <translation>值 &quot;%1&quot; 含有 %2 个字符；格子只显示放得下的部分</translation>
    </message>
    <message>
        <source>the same character &quot;%1&quot; in %2 rows</source>
        <translation>同一字符 &quot;%1&quot; 出现在 %2 行</translation>
    </message>
    <message>
        <source>the table has no name-character area (it starts on line %1)</source>
        <translation>码表没有名字字符区（它从第 %1 行开始）</translation>
    </message>
    <message>
        <source>the name-character area, lines %1 to %2: %3 rows, %4 placeholders, %5 holding characters</source>
        <translation>名字字符区，第 %1 到 %2 行：共 %3 行，%4 行占位，%5 行有字符</translation>
    </message>
    <message>
        <source>&quot;%1&quot; (U+%2) is not in its font; it is drawn in %3</source>
        <translation>&quot;%1&quot;（U+%2）不在其字体中；实际用 %3 绘制</translation>
    </message>
    <message>
        <source>none</source>
        <translation>无</translation>
    </message>
    <message>
        <source>No row of the table holds these characters: %1</source>
        <translation>码表中没有这些字符的行：%1</translation>
    </message>
    <message>
        <source>These characters&apos; keys have no cell on the sheets: %1</source>
        <translation>这些字符的编码在字模图上没有格子：%1</translation>
    </message>
    <message>
        <source>Slot %1</source>
        <translation>纪录 %1</translation>
    </message>
    <message>
        <source>Slot %1, %2</source>
        <translation>纪录 %1，%2</translation>
    </message>
    <message>
        <source>%1: codes without a cell on the sheets, left empty: %2</source>
        <translation>%1：字模图中没有格子的代码，留空：%2</translation>
    </message>
    <message>
        <source>glyph ink reaches %1 of its cell; the game shows it in the next cell</source>
        <translation>字形超出格子：%1；游戏会把它显示在相邻的格子里</translation>
    </message>
    <message numerus="yes">
        <source>the glyph ink of %n code(s) leaves the cell in %1; every glyph of this table fits at %2 px or less</source>
        <translation>
            <numerusform>用 %1 时有 %n 个编码的字形超出格子；本码表的所有字形在 %2 像素或更小时都放得下</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>the glyph ink of %n code(s) leaves the cell in %1; no size of the glyph font keeps every glyph inside</source>
        <translation>
            <numerusform>用 %1 时有 %n 个编码的字形超出格子；字模字体在任何大小下都无法让所有字形留在格子内</numerusform>
        </translation>
    </message>
    <message>
        <source>only the shadow reaches %1 of its cell; the game shows that dark edge in the next cell</source>
        <translation>只有阴影超出格子：%1；游戏会在相邻的格子里显示这道暗边</translation>
    </message>
    <message>
        <source>at %1 px the shadows that fit are: %2</source>
        <translation>在 %1 像素时放得下的阴影：%2</translation>
    </message>
    <message>
        <source>with shadow %1 every glyph and shadow fits at %2 px or less</source>
        <translation>用阴影 %1 时，所有字形和阴影在 %2 像素或更小时都放得下</translation>
    </message>
    <message>
        <source>no size keeps shadow %1 inside</source>
        <translation>任何大小都无法让阴影 %1 留在格子内</translation>
    </message>
    <message numerus="yes">
        <source>only the shadow of %n code(s) leaves the cell in %1; %2</source>
        <translation>
            <numerusform>用 %1 时有 %n 个编码只有阴影超出格子；%2</numerusform>
        </translation>
    </message>
    <message>
        <source>%1: codes no row of the table holds, drawn as the sheets hold them: %2</source>
        <translation>%1：码表中没有行的代码，按字模图中的内容绘制：%2</translation>
    </message>
    <message>
        <source>the build refuses the table: the last row %1</source>
        <translation>制作字库会拒绝该码表：最后一行%1</translation>
    </message>
    <message>
        <source>Glyph outside its cell</source>
        <translation>字形超出格子</translation>
    </message>
    <message>
        <source>Shadow outside its cell</source>
        <translation>阴影超出格子</translation>
    </message>
    <message>
        <source>Character the font lacks</source>
        <translation>字体缺少的字</translation>
    </message>
    <message>
        <source>Key the table lacks (&quot;Wrong&quot;)</source>
        <translation>码表缺少的编码（&quot;Wrong&quot;）</translation>
    </message>
    <message>
        <source>Other finding on the row</source>
        <translation>该行的其他发现</translation>
    </message>
    <message>
        <source>; it has no cell</source>
        <translation>；它没有格子</translation>
    </message>
    <message>
        <source>%1: no row of the table%2</source>
        <translation>%1：码表中没有这一行%2</translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot; %3, line %4%5</source>
        <translation>%1：&quot;%2&quot; %3，第 %4 行%5</translation>
    </message>
    <message>
        <source>%1 (line %2)</source>
        <translation>%1（第 %2 行）</translation>
    </message>
    <message>
        <source>No row of the table holds &quot;%1&quot; (%2)</source>
        <translation>码表中没有一行含有 &quot;%1&quot;（%2）</translation>
    </message>
    <message numerus="yes">
        <source>&quot;%1&quot; (%2) stands in %n row(s): %3</source>
        <translation>
            <numerusform>&quot;%1&quot;（%2）出现在 %n 行中：%3</numerusform>
        </translation>
    </message>
    <message>
        <source>; at %1 px the shadows that fit as well: %2</source>
        <translation>；%1 像素时同样放得下的阴影：%2</translation>
    </message>
    <message>
        <source>; at %1 px every glyph fits with a top margin of %2</source>
        <translation>；%1 像素时，上部空出为 %2 可使每个字形都在格子里</translation>
    </message>
    <message>
        <source>The game&apos;s Latin letters are drawn in grey in a plain face, not from the sheets, which hold none.</source>
        <translation>游戏自带的拉丁字母以灰色的普通字体画出，不取自字模图（字模图中没有拉丁字母）。</translation>
    </message>
    <message>
        <source>%1 is no character: code points run from U+0001 to U+10FFFF, the surrogates D800 to DFFF aside</source>
        <translation>%1 不是字符：码位从 U+0001 到 U+10FFFF，D800 到 DFFF 的代理项除外</translation>
    </message>
    <message>
        <source>The text starts with half of a surrogate pair (%1), which is no character</source>
        <translation>文字以半个代理对（%1）开头，它不是字符</translation>
    </message>
    <message>
        <source>; used %1 times, in %2 files</source>
        <translation>；共使用 %1 次，在 %2 个文件中</translation>
    </message>
    <message>
        <source>; used %1 times in this file</source>
        <translation>；在此文件中共使用 %1 次</translation>
    </message>
    <message>
        <source>not UTF-8, UTF-16 or GBK text: a zero byte at offset %1 (UTF-16 text needs a byte-order mark)</source>
        <translation>不是 UTF-8、UTF-16 或 GBK 文本：偏移 %1 处有一个零字节（UTF-16 文本需要字节顺序标记）</translation>
    </message>
    <message>
        <source>not UTF-8, UTF-16 or GBK text: read as %1, the bytes at offset %2 (%3) are no character</source>
        <translation>不是 UTF-8、UTF-16 或 GBK 文本：按 %1 读取时，偏移 %2 处的字节（%3）不构成字符</translation>
    </message>
    <message>
        <source>%1 (%2) has no row in %3</source>
        <translation>%1 (%2) 在 %3 中没有行</translation>
    </message>
    <message>
        <source>%1 (%2) has no GBK code, so no row of %3 can hold it</source>
        <translation>%1 (%2) 没有 GBK 编码，%3 中没有行能容纳它</translation>
    </message>
    <message>
        <source>characters of the scripts that only rows of the name-character area hold, which a rename may give to other characters: %1 (%2)</source>
        <translation>脚本中只有名字字符区的行才有的字，改名时这些行可能被换成别的字：%1 个（%2）</translation>
    </message>
    <message>
        <source>the rows no script uses are not listed: of the script files, %1 could not be read</source>
        <translation>没有列出脚本未使用的行：有 %1 个脚本文件无法读取</translation>
    </message>
    <message>
        <source>rows before the name-character area whose characters no script uses: %1; they can take new characters</source>
        <translation>名字字符区之前、字没有被任何脚本使用的行：%1 行；它们可以改放新字</translation>
    </message>
</context>
<context>
    <name>QCommandLineParser</name>
    <message>
        <source>Usage: %1</source>
        <translation>用法：%1</translation>
    </message>
</context>
<context>
    <name>RosterpenCommandLineTexts</name>
    <message>
        <source>Gives the nine party members of a save slot new Chinese names: each character of the names gets a row in the character table &quot;ffff.tbl&quot;, the names go into the slot as game codes and the slot&apos;s checksum is refreshed. Every command works as the window&apos;s &quot;更改名字&quot; does, with the same results. On the command line the table is read from and saved to the game folder (-C, by default the current folder); it is never saved beside the program.</source>
        <translation>给纪录文件中一个纪录的九名队员起新的中文名字：名字中的每个字在码表 &quot;ffff.tbl&quot; 中得到一行，名字以游戏编码写入纪录，并更新纪录的校验和。每个命令都和窗口中的 &quot;更改名字&quot; 一样，结果完全相同。在命令行中，码表从游戏文件夹（-C，默认为当前文件夹）读取并保存回去，从不保存在程序旁边。</translation>
    </message>
    <message>
        <source>Without a command word, rosterpen opens its window in the current folder; Qt&apos;s own options (-platform, -style, ...) then reach the window.</source>
        <translation>不带命令词时，rosterpen 在当前文件夹中打开窗口；Qt 自己的选项（-platform、-style 等）照常交给窗口。</translation>
    </message>
    <message>
        <source>[options] SAVE</source>
        <translation>[选项] 纪录文件</translation>
    </message>
    <message>
        <source>Slot %1: no saved game</source>
        <translation>纪录 %1：没有游戏进度</translation>
    </message>
    <message>
        <source>Slot %1: saved game</source>
        <translation>纪录 %1：有游戏进度</translation>
    </message>
    <message>
        <source>Every slot 1 to 15: its number, whether it holds a saved game, and for a saved game its nine names.</source>
        <translation>列出纪录 1 到 15：编号、是否有游戏进度，有游戏进度的再列出九个名字。</translation>
    </message>
    <message>
        <source>--all and --slot: give one of them, not both.</source>
        <translation>--all 与 --slot：只能给出其中一个。</translation>
    </message>
    <message>
        <source>--name &quot;%1&quot;: the name is empty; a character left out keeps its name</source>
        <translation>--name &quot;%1&quot;：名字是空的；不给出的人物保留原来的名字</translation>
    </message>
    <message>
        <source>Give at least one --name K=TEXT.</source>
        <translation>请至少给出一个 --name K=TEXT。</translation>
    </message>
    <message>
        <source>--name &quot;%1&quot;: expected K=TEXT, K a number from 1 to %2 or one of %3</source>
        <translation>--name &quot;%1&quot;：应为 K=TEXT，K 为 1 到 %2 的数字或以下之一：%3</translation>
    </message>
    <message>
        <source>--name: %1 is named twice</source>
        <translation>--name：%1 被命名了两次</translation>
    </message>
    <message>
        <source>Renamed %1 in slot %2 of &quot;%3&quot;. The table &quot;%4&quot; holds the names&apos; characters: build the fonts again (glyphkiln build) for the game to show them.</source>
        <translation>已更改 &quot;%3&quot; 第 %2 个纪录中 %1 的名字。码表 &quot;%4&quot; 中已有这些名字的字：请重新制作字库（glyphkiln build），游戏才能显示它们。</translation>
    </message>
    <message>
        <source>K=TEXT</source>
        <translation>K=TEXT</translation>
    </message>
    <message>
        <source>[options] SAVE --name K=TEXT ...</source>
        <translation>[选项] 纪录文件 --name K=TEXT ...</translation>
    </message>
    <message>
        <source>A new name: K is the character&apos;s number 1 to 9 or its label (Cloud, Barret, Tifa, Aeris, &quot;Red XIII&quot;, Yuffie, &quot;Cait Sith&quot;, Vincent, Cid), TEXT at most %1 Chinese characters of GBK (double-byte characters only: full-width &quot;Ｃ&quot;, not &quot;C&quot;). Give it once per character; the others keep their names.</source>
        <translation>新名字：K 为人物编号 1 到 9 或其标签（Cloud、Barret、Tifa、Aeris、“Red XIII”、Yuffie、“Cait Sith”、Vincent、Cid），TEXT 为最多 %1 个 GBK 中文字符（只能用双字节字符：全角“Ｃ”，而不是“C”）。每个人物给出一次；其他人物保留原名。</translation>
    </message>
    <message>
        <source>The save slot, %1 to %2 (default %1).</source>
        <translation>纪录，%1 到 %2（默认 %1）。</translation>
    </message>
    <message>
        <source>N</source>
        <translation>编号</translation>
    </message>
    <message>
        <source>The save file, named from the current folder (not from the game folder).</source>
        <translation>纪录文件，相对于当前文件夹（而不是游戏文件夹）。</translation>
    </message>
    <message>
        <source>The names of the saves in these folders were kept: %1. A save in any other folder that uses this table may now show other characters: name its folder with --keep-saves DIR.</source>
        <translation>这些文件夹中纪录文件的名字已保留：%1。使用同一码表的其他文件夹中的纪录文件现在可能显示别的字：请用 --keep-saves 文件夹 指定它的文件夹。</translation>
    </message>
    <message>
        <source>A folder of saves that use the game folder&apos;s table; the names of its saves keep their rows. Give it once per folder. The saves in SAVE&apos;s own folder and in the game folder&apos;s &quot;save&quot; folder are always kept.</source>
        <translation>一个存放使用游戏文件夹码表的纪录文件的文件夹；其中纪录文件的名字保留它们的行。每个文件夹给一次。SAVE 所在文件夹和游戏文件夹的 &quot;save&quot; 文件夹中的纪录文件总会保留。</translation>
    </message>
    <message>
        <source>DIR</source>
        <translation>文件夹</translation>
    </message>
    <message>
        <source>Renames characters in the slot as &quot;更改名字&quot; does: their characters get rows in the game folder&apos;s &quot;ffff.tbl&quot;, which is saved there, the names go into the slot with its checksum, and the save is written back whole after a pristine copy (SAVE.bak) is kept the first time. Names not given are kept as the slot holds them. Only the chosen slot changes. The characters of the names that other saves hold keep their rows: those of every save in SAVE&apos;s folder, in the game folder&apos;s &quot;save&quot; folder and in each --keep-saves folder.</source>
        <translation>像 &quot;更改名字&quot; 一样更改纪录中人物的名字：名字中的字在游戏文件夹的 &quot;ffff.tbl&quot; 中得到行并保存在那里，名字和校验和写入纪录，第一次修改时保留原始副本（纪录文件.bak）后整个写回纪录文件。没有给出的名字按纪录中原有的保留。只改动所选的纪录。其他纪录文件中名字的字保留它们的行：SAVE 所在文件夹、游戏文件夹的 &quot;save&quot; 文件夹以及每个 --keep-saves 文件夹中的所有游戏进度。</translation>
    </message>
    <message>
        <source>--name &quot;%1&quot;: &quot;%2&quot; is a character outside GBK, which the game&apos;s table cannot hold</source>
        <translation>--name &quot;%1&quot;：“%2”是 GBK 以外的字符，游戏的码表容纳不了</translation>
    </message>
    <message>
        <source> (write its full-width form &quot;%1&quot;)</source>
        <translation>（请写成全角形式“%1”）</translation>
    </message>
    <message>
        <source>Prints the nine names the slot holds, one line each: the character&apos;s label, a tab and the name, read through the game folder&apos;s &quot;ffff.tbl&quot; as the window shows it, the game&apos;s own Latin letters as letters. A name that does not read so shows the twelve bytes of its field in hexadecimal, in brackets. A slot without a saved game is an error; --all prints every slot.</source>
        <translation>打印该纪录中的九个名字，每行一个：人物标签、制表符和名字，按游戏文件夹中的“ffff.tbl”读出，与窗口显示一致，游戏自带的拉丁字母按字母显示。这样读不出的名字以十六进制显示其名字栏的十二个字节，放在方括号内。没有游戏进度的纪录视为错误；--all 打印所有纪录。</translation>
    </message>
    <message>
        <source>(no name the table can show)</source>
        <translation>（码表无法显示的名字）</translation>
    </message>
    <message>
        <source>Slot %1, %2: %3, unchanged</source>
        <translation>纪录 %1，%2：%3，不变</translation>
    </message>
    <message>
        <source>Slot %1, %2: %3 -&gt; %4</source>
        <translation>纪录 %1，%2：%3 -&gt; %4</translation>
    </message>
    <message>
        <source>Row %1 given: &quot;%2&quot; -&gt; &quot;%3&quot;</source>
        <translation>第 %1 行分配：“%2” -&gt; “%3”</translation>
    </message>
    <message>
        <source>Row %1 freed: &quot;%2&quot; stays, for the next change to take</source>
        <translation>第 %1 行释放：“%2”保留，供下次更改使用</translation>
    </message>
    <message>
        <source>Row %1 kept: &quot;%2&quot;</source>
        <translation>第 %1 行保留：“%2”</translation>
    </message>
    <message>
        <source>The names of the saves in these folders would be kept: %1.</source>
        <translation>这些文件夹中纪录文件的名字将保持不变：%1。</translation>
    </message>
</context>
<context>
    <name>SaveSlotTexts</name>
    <message>
        <source>The name &quot;%1&quot; is too long: a name holds at most %2 Chinese characters (%3 bytes), or it would overwrite the character&apos;s equipment in the save. Nothing was changed</source>
        <translation>名字“%1”太长：名字最多只能有 %2 个汉字（%3 字节），否则会覆盖纪录文件里该人物的装备。什么都没有改动</translation>
    </message>
    <message>
        <source>The save data holds %1 bytes, too few for slot %2 (%3 needed)</source>
        <translation>纪录文件数据只有 %1 字节，不够第 %2 个纪录（需要 %3 字节）</translation>
    </message>
    <message>
        <source>The name &quot;%1&quot; holds &quot;%2&quot;, which is not a Chinese character: a name is made of double-byte characters only</source>
        <translation>名字“%1”含有“%2”，它不是中文字符：名字只能由双字节字符组成</translation>
    </message>
    <message>
        <source> (write its full-width form &quot;%1&quot;)</source>
        <translation>（请写成全角形式“%1”）</translation>
    </message>
    <message>
        <source>A name of %1 code bytes does not fit a name field, which holds at most %2 characters. Nothing was changed</source>
        <translation>%1 个编码字节的名字放不进名字栏，名字栏最多容纳 %2 个字符。没有任何改动</translation>
    </message>
</context>
<context>
    <name>SheetTexts</name>
    <message>
        <source>none</source>
        <translation>无</translation>
    </message>
    <message>
        <source>%1 %2 (U+%3): %4</source>
        <translation>%1 %2 (U+%3)：%4</translation>
    </message>
    <message>
        <source>... and %1 more.</source>
        <translation>……另有 %1 个。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is %2 bytes long; a sheet file is exactly %3 bytes (%4 x %5 palette indexes)</source>
        <translation>&quot;%1&quot; 长 %2 字节；字模图文件必须正好是 %3 字节（%4 x %5 个调色板索引）</translation>
    </message>
    <message>
        <source>Run &quot;glyphkiln build&quot; (&quot;写全部字&quot;) in the game folder to build them again.</source>
        <translation>请在游戏文件夹中运行 &quot;glyphkiln build&quot;（&quot;写全部字&quot;）重新制作。</translation>
    </message>
    <message>
        <source>The sheets &quot;a.bin&quot; and &quot;b.bin&quot;</source>
        <translation>字模图 &quot;a.bin&quot; 和 &quot;b.bin&quot;</translation>
    </message>
    <message>
        <source>&quot;ffff.tbl&quot; is newer than %1, and no record of the build that wrote them (&quot;%2&quot;) says what they show: they may not show what it holds. %3</source>
        <translation>&quot;ffff.tbl&quot; 比%1新，而且没有制作日志（&quot;%2&quot;）说明它们显示的内容：它们可能没有显示码表的内容。%3</translation>
    </message>
    <message>
        <source>%1 are not the ones the last build wrote (&quot;%2&quot; says otherwise), so they may not show what &quot;ffff.tbl&quot; holds. %3</source>
        <translation>%1不是上次制作写出的那两个（&quot;%2&quot; 中写的不同），可能没有显示 &quot;ffff.tbl&quot; 的内容。%3</translation>
    </message>
    <message>
        <source>&quot;%1&quot;: the value &quot;%2&quot; of %3 cannot be used; correct or delete it, or build with --defaults</source>
        <translation>“%1”：%3 的值“%2”无法使用；请改正或删除它，或者用 --defaults 制作</translation>
    </message>
    <message>
        <source>%1 %2 %3 px</source>
        <translation>%1 %2 %3 像素</translation>
    </message>
    <message>
        <source>%1 (punctuation: %2)</source>
        <translation>%1（标点：%2）</translation>
    </message>
    <message numerus="yes">
        <source>Not in the font %1: %n character(s), drawn in the face named after each (&quot;none&quot;: no installed face has it):</source>
        <translation>
            <numerusform>字体 %1 中没有的字：%n 个，各自用后面所列的字体绘制（&quot;无&quot;：没有已安装的字体含有它）：</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 px past the left edge</source>
        <translation>超出左边 %1 像素</translation>
    </message>
    <message>
        <source>%1 px past the top edge</source>
        <translation>超出上边 %1 像素</translation>
    </message>
    <message>
        <source>%1 px past the right edge</source>
        <translation>超出右边 %1 像素</translation>
    </message>
    <message>
        <source>%1 px past the bottom edge</source>
        <translation>超出下边 %1 像素</translation>
    </message>
    <message numerus="yes">
        <source>Outside the cell: the glyphs of %n code(s) in %1 reach into the next cell, where the game shows them:</source>
        <translation>
            <numerusform>超出格子：用 %1 时有 %n 个编码的字形伸进了相邻的格子，游戏会在那里显示它们：</numerusform>
        </translation>
    </message>
    <message>
        <source>&quot;ffff.tbl&quot; has changed since the last build: %1 do not show what it holds now. %2</source>
        <translation>&quot;ffff.tbl&quot; 在上次制作之后改过：%1没有显示它现在的内容。%2</translation>
    </message>
    <message>
        <source>must hold the highest key to draw (four upper-case hexadecimal digits, lead byte C0 to FF, trail byte 00 to BF); it holds &quot;%1&quot;</source>
        <translation>必须是要绘制的最大编码（四位大写十六进制数字，首字节 C0 到 FF，尾字节 00 到 BF），而它是“%1”</translation>
    </message>
    <message>
        <source>The last row of &quot;%1&quot; %2</source>
        <translation>“%1”的最后一行%2</translation>
    </message>
    <message>
        <source>%1 %2: %3</source>
        <translation>%1 %2：%3</translation>
    </message>
    <message numerus="yes">
        <source>Only the shadow of %n code(s) reaches past the cell, a dark edge in the next cell; &quot;glyphkiln check&quot; names them and the shadows that fit.</source>
        <translation>
            <numerusform>%n 个编码只有阴影超出格子，会在相邻格子里留下暗边；&quot;glyphkiln check&quot; 会列出它们以及放得下的阴影。</numerusform>
        </translation>
    </message>
    <message>
        <source>This may take a few minutes; please wait for the message that it is done</source>
        <translation>可能需要几分钟时间,请耐心等待完成提示</translation>
    </message>
    <message>
        <source>Every character of the game is written! ^_^</source>
        <translation>游戏里面的所有字符都写出来咯! ^_^</translation>
    </message>
    <message>
        <source>Every glyph fits at %1 px or less (&quot;设置字体&quot;)</source>
        <translation>字号在 %1 像素或以下时每个字形都在格子里（&quot;设置字体&quot;）</translation>
    </message>
    <message>
        <source>at %1 px the shadows that fit as well (&quot;阴影选择&quot;): %2</source>
        <translation>%1 像素时同样放得下的阴影（&quot;阴影选择&quot;）：%2</translation>
    </message>
    <message>
        <source>No size of the glyph font keeps every glyph inside</source>
        <translation>字模字体无论多大都不能使每个字形都在格子里</translation>
    </message>
    <message>
        <source>at %1 px a top margin (&quot;上部空出&quot;) of %2 keeps them inside</source>
        <translation>%1 像素时，上部空出（&quot;上部空出&quot;）为 %2 可使它们都在格子里</translation>
    </message>
    <message>
        <source>%1; %2</source>
        <translation>%1；%2</translation>
    </message>
    <message>
        <source>%1.</source>
        <translation>%1。</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1、%2</translation>
    </message>
    <message>
        <source>a glyph sheet of %1 bytes</source>
        <translation>%1 字节的字模图</translation>
    </message>
    <message>
        <source>&quot;%1&quot; holds a merge conflict at line %2 (%3): keep one side of it and delete the markers, or build with --defaults</source>
        <translation>“%1”第 %2 行有合并冲突（%3）：保留其中一方并删除冲突标记，或用 --defaults 制作</translation>
    </message>
    <message>
        <source>a glyph-ink cache file</source>
        <translation>字形墨迹缓存文件</translation>
    </message>
</context>
<context>
    <name>TableTexts</name>
    <message>
        <source>The table &quot;%1&quot; holds a zero byte in row %2 (line %3); every row behind it would be lost. Remove the zero byte and try again.</source>
        <translation>码表“%1”的第 %2 行（文件中的第 %3 行）含有零字节；它后面的每一行都会丢失。请删除这个零字节后重试。</translation>
    </message>
    <message>
        <source>The table &quot;%1&quot; is saved as UTF-8 text, but its characters must be GBK codes. Save it as GBK (in a text editor: encoding &quot;GBK&quot; or &quot;GB2312&quot;; or iconv -f UTF-8 -t GBK) and try again.</source>
        <translation>码表“%1”是以 UTF-8 文本保存的，但其中的字符必须是 GBK 编码。请把它另存为 GBK 编码（在文本编辑器中选择编码“GBK”或“GB2312”；或者用 iconv -f UTF-8 -t GBK）后重试。</translation>
    </message>
    <message>
        <source>The table &quot;%1&quot; holds %2 bytes; a table may hold at most %3 bytes.</source>
        <translation>码表“%1”有 %2 字节；码表最多只能有 %3 字节。</translation>
    </message>
    <message>
        <source>The table &quot;%1&quot; is saved as UTF-16 text (&quot;Unicode&quot; in Windows Notepad), but its characters must be GBK codes. Convert it with iconv -f UTF-16 -t GBK ffff.tbl &gt; ffff-gbk.tbl, put the result in its place (or save it as GBK in a text editor) and try again.</source>
        <translation>码表“%1”是以 UTF-16 文本保存的（Windows 记事本中的“Unicode”），但其中的字符必须是 GBK 编码。请用 iconv -f UTF-16 -t GBK ffff.tbl &gt; ffff-gbk.tbl 转换，并用结果替换原文件（或在文本编辑器中另存为 GBK）后重试。</translation>
    </message>
</context>
<context>
    <name>glyphkiln::AboutBox</name>
    <message>
        <source>see README</source>
        <translation>见 README</translation>
    </message>
</context>
<context>
    <name>glyphkiln::ProofWindow</name>
    <message>
        <source>x %1 to %2, y %3 to %4</source>
        <translation>x %1 到 %2，y %3 到 %4</translation>
    </message>
    <message>
        <source>Glyphkiln view: %1</source>
        <translation>Glyphkiln 查看：%1</translation>
    </message>
    <message>
        <source>View</source>
        <translation>查看</translation>
    </message>
    <message>
        <source>Zoom:</source>
        <translation>放大：</translation>
    </message>
    <message>
        <source>Cell grid</source>
        <translation>格线</translation>
    </message>
    <message>
        <source>Find:</source>
        <translation>查找：</translation>
    </message>
    <message>
        <source>character, key (C0A5) or U+554A</source>
        <translation>字、编码（C0A5）或 U+554A</translation>
    </message>
    <message>
        <source>Text:</source>
        <translation>文字：</translation>
    </message>
    <message>
        <source>a line of text, drawn from the sheets as the game shows it</source>
        <translation>一行文字，按游戏的显示方式用字模图画出</translation>
    </message>
    <message>
        <source>Spacing:</source>
        <translation>间距：</translation>
    </message>
    <message>
        <source>Save&apos;s names...</source>
        <translation>纪录文件中的名字...</translation>
    </message>
    <message>
        <source>Keys</source>
        <translation>编码</translation>
    </message>
    <message>
        <source>Kind</source>
        <translation>种类</translation>
    </message>
    <message>
        <source>Finding</source>
        <translation>发现</translation>
    </message>
    <message>
        <source>To build the sheets again: %1</source>
        <translation>重新制作字模图：%1</translation>
    </message>
    <message numerus="yes">
        <source>%1 (%n cell(s))</source>
        <translation>
            <numerusform>%1（%n 个格子）</numerusform>
        </translation>
    </message>
    <message>
        <source>error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>note</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>%1: beyond the table&apos;s last row; the build leaves the cell empty</source>
        <translation>%1：在码表最后一行之后；制作时此格留空</translation>
    </message>
    <message>
        <source>nothing drawn</source>
        <translation>未画任何字</translation>
    </message>
    <message>
        <source>&quot;%1&quot; U+%2</source>
        <translation>&quot;%1&quot; U+%2</translation>
    </message>
    <message>
        <source>No row; nothing was drawn before it</source>
        <translation>没有这一行；之前也没有画过字</translation>
    </message>
    <message>
        <source>No row</source>
        <translation>没有这一行</translation>
    </message>
    <message>
        <source>No row: the build reports &quot;Wrong: %1&quot; and draws line %2 again</source>
        <translation>没有这一行：制作时报告 &quot;Wrong: %1&quot;，并再画一次第 %2 行的字</translation>
    </message>
    <message>
        <source>Line %1 of the table</source>
        <translation>码表第 %1 行</translation>
    </message>
    <message>
        <source>Face: %1, %2 px</source>
        <translation>字体：%1，%2 像素</translation>
    </message>
    <message>
        <source>No ink</source>
        <translation>没有笔画</translation>
    </message>
    <message>
        <source>Ink: glyph %1</source>
        <translation>笔画：字形 %1</translation>
    </message>
    <message>
        <source>; shadow %1</source>
        <translation>；阴影 %1</translation>
    </message>
    <message>
        <source>Glyph outside: %1</source>
        <translation>字形超出：%1</translation>
    </message>
    <message>
        <source>Shadow outside: %1</source>
        <translation>阴影超出：%1</translation>
    </message>
    <message>
        <source>All its ink lies inside the cell</source>
        <translation>笔画全部在格子内</translation>
    </message>
    <message>
        <source>No slot of &quot;%1&quot; holds a saved game</source>
        <translation>&quot;%1&quot; 中没有任何纪录文件位保存了游戏</translation>
    </message>
    <message>
        <source>none</source>
        <translation>无</translation>
    </message>
    <message>
        <source>%1, which lacks it; drawn in %2</source>
        <translation>%1，其中没有这个字；实际用 %2 绘制</translation>
    </message>
    <message>
        <source>Not checked: %1</source>
        <translation>未检查：%1</translation>
    </message>
</context>
<context>
    <name>glyphkiln::SheetWindow</name>
    <message>
        <source>Glyphs: %1
Punctuation: %2</source>
        <translation>字模：%1
标点：%2</translation>
    </message>
</context>
<context>
    <name>rosterpen::NameEditorWindow</name>
    <message>
        <source>Save slot</source>
        <translation>纪录</translation>
    </message>
    <message>
        <source>The names of the saves in these folders were kept: %1. A save in any other folder that uses this table may now show other characters.</source>
        <translation>这些文件夹中纪录文件的名字已保留：%1。使用同一码表的其他文件夹中的纪录文件现在可能显示别的字。</translation>
    </message>
    <message>
        <source>Build the fonts again with glyphkiln (&quot;写全部字&quot;, then &quot;写入菜单&quot; and &quot;写入剧情&quot;) for the game to show the new names.</source>
        <translation>请用 glyphkiln 重新制作字库（&quot;写全部字&quot;，然后 &quot;写入菜单&quot; 和 &quot;写入剧情&quot;），游戏才会显示新名字。</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <comment>names of a slot in the chooser</comment>
        <translation>%1、%2</translation>
    </message>
    <message>
        <source>To undo this change (the save and the table as they were), run: rosterpen undo -C &quot;%1&quot;</source>
        <translation>要撤销这次更改（恢复纪录文件和码表原来的样子），请运行：rosterpen undo -C &quot;%1&quot;</translation>
    </message>
</context>
<context>
    <name>rosterpen::NameValidator</name>
    <message>
        <source>&quot;%1&quot; has no GBK code and cannot be used in a name</source>
        <translation>“%1”没有 GBK 编码，不能用在名字里</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a Chinese character</source>
        <translation>“%1”不是中文字符</translation>
    </message>
    <message>
        <source>; write it in its full-width form &quot;%1&quot;</source>
        <translation>，请写成全角形式“%1”</translation>
    </message>
    <message>
        <source>A name holds at most %1 Chinese characters</source>
        <translation>名字最多 %1 个汉字</translation>
    </message>
    <message>
        <source>&quot;%1&quot; holds the game&apos;s own Latin letters and is kept as it is while the box shows it; clear the box to type a new name</source>
        <translation>“%1”含有游戏自带的拉丁字母，方框显示它时原样保留；要改名请先清空方框</translation>
    </message>
</context>
</TS>
