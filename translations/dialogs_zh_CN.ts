<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>Create</name>
    <message>
        <source>Welcome to Fieldsmith</source>
        <translation>欢迎使用 Fieldsmith</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>创建</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>打开</translation>
    </message>
    <message>
        <source>Open Project file</source>
        <translation>打开工程文件</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>连接</translation>
    </message>
    <message>
        <source>Serial</source>
        <translation>串口</translation>
    </message>
    <message>
        <source>Ethernet</source>
        <translation>以太网</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>退出</translation>
    </message>
</context>
<context>
    <name>EthnertSetting</name>
    <message>
        <source>Ethnert Setting</source>
        <translation>以太网设置</translation>
    </message>
    <message>
        <source>Sensor Ethernet IP address</source>
        <translation>传感器以太网IP地址</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>SensorAddress</name>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not an IPv4 address. Type four numbers from 0 to 255 separated by dots, for example 192.168.1.10.</source>
        <translation>“%1”不是 IPv4 地址。请输入以点分隔的四个 0 到 255 之间的数字，例如 192.168.1.10。</translation>
    </message>
</context>
</TS>
