<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>COORD_TABLE</name>
    <message>
        <source>Point</source>
        <translation>点数</translation>
    </message>
    <message>
        <source>X [mm]</source>
        <translation>X坐标[mm]</translation>
    </message>
    <message>
        <source>Y [mm]</source>
        <translation>Y坐标[mm]</translation>
    </message>
    <message>
        <source>R [mm]</source>
        <translation>距离[mm]</translation>
    </message>
    <message>
        <source>Th [deg]</source>
        <translation>角度[deg]</translation>
    </message>
</context>
</TS>
