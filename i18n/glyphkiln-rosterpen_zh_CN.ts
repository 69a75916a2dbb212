<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>AboutBox</name>
    <message>
        <source>see README</source>
        <translation>见 README</translation>
    </message>
</context>
<context>
    <name>GameFiles</name>
    <message>
        <source>Spacing option %1 is not one of A to E</source>
        <translation>间距选项 %1 不是 A 到 E 中的一个</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is %2 bytes long, too short for the spacing byte at offset %3; it is not the game&apos;s executable</source>
        <translation>“%1”只有 %2 字节，容不下偏移 %3 处的间距字节；它不是游戏的可执行文件</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is %2 bytes long, shorter than the %3 bytes its font areas need; it is not the game&apos;s menu archive</source>
        <translation>“%1”只有 %2 字节，短于它的字库区域所需的 %3 字节；它不是游戏的菜单档案</translation>
    </message>
</context>
<context>
    <name>Gbk</name>
    <message>
        <source>No GBK code for &quot;%1&quot;</source>
        <translation>“%1”没有 GBK 编码</translation>
    </message>
</context>
<context>
    <name>Launcher</name>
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
</context>
<context>
    <name>NameEditor</name>
    <message>
        <source>No save file was chosen, so none was written. Choose one with &quot;选择纪录&quot; first</source>
        <translation>没有选择存档文件，所以没有写入存档。请先用“选择纪录”选择一个</translation>
    </message>
    <message>
        <source>The save file &quot;%1&quot; is too short to hold save slot %2 (it needs at least %3 bytes), so nothing was written</source>
        <translation>存档文件“%1”太短，容不下第 %2 个纪录（至少需要 %3 字节），所以什么都没有写入</translation>
    </message>
    <message>
        <source>Slot %1 of the save file &quot;%2&quot; holds no saved game: its checksum does not match its contents. Nothing was written</source>
        <translation>存档文件“%2”的第 %1 个纪录里没有游戏存档：校验和与内容不符。什么都没有写入</translation>
    </message>
    <message>
        <source>There is no save slot %1: the slots are numbered 1 to %2</source>
        <translation>没有第 %1 个纪录：纪录的编号是 1 到 %2</translation>
    </message>
</context>
<context>
    <name>SaveSlot</name>
    <message>
        <source>A name holds a control character that the character table cannot store</source>
        <translation>名字里有码表无法保存的控制字符</translation>
    </message>
    <message>
        <source>Row %1 of the character table has no four-digit code: &quot;%2&quot;</source>
        <translation>码表第 %1 行没有四位编码：“%2”</translation>
    </message>
    <message>
        <source>The name &quot;%1&quot; is too long: a name holds at most %2 Chinese characters (%3 bytes), or it would overwrite the character&apos;s equipment in the save. Nothing was changed</source>
        <translation>名字“%1”太长：名字最多只能有 %2 个汉字（%3 字节），否则会覆盖存档里该人物的装备。什么都没有改动</translation>
    </message>
    <message>
        <source>The save data holds %1 bytes, too few for slot %2 (%3 needed)</source>
        <translation>存档数据只有 %1 字节，不够第 %2 个纪录（需要 %3 字节）</translation>
    </message>
</context>
<context>
    <name>Sheets</name>
    <message>
        <source>The last row of &quot;%1&quot; must hold the highest key to draw (four upper-case hexadecimal digits, lead byte C0 to FF, trail byte 00 to BF); it holds &quot;%2&quot;</source>
        <translation>“%1”的最后一行必须是要绘制的最大编码（四位大写十六进制数字，首字节 C0 到 FF，尾字节 00 到 BF），而它是“%2”</translation>
    </message>
</context>
</TS>
