<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>SERIAL_COMM</name>
    <message>
        <source>Message</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Message</source>
        <comment>error title</comment>
        <translation>错误</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Connect OverTimer, Check Connect</source>
        <translation>读写参数超时,请检查连接</translation>
    </message>
    <message>
        <source>Parameters</source>
        <translation>参数</translation>
    </message>
    <message>
        <source>Parameters Read OK</source>
        <translation>参数读取完成</translation>
    </message>
    <message>
        <source>Parameters Write Complete</source>
        <translation>参数写入完成</translation>
    </message>
    <message>
        <source>Parameters Setting Error</source>
        <translation>参数设置异常</translation>
    </message>
    <message>
        <source>FLASH Write Error</source>
        <translation>内存写入错误</translation>
    </message>
    <message>
        <source>Sensor Reboot Complete</source>
        <translation>传感器重新启动完成</translation>
    </message>
    <message>
        <source>Product Message</source>
        <translation>产品信息</translation>
    </message>
    <message>
        <source>Product Name:  </source>
        <translation>产品型号:  </translation>
    </message>
    <message>
        <source>Firmware:  </source>
        <translation>固件版本:  </translation>
    </message>
    <message>
        <source>SerialNumber:  </source>
        <translation>串行编号:  </translation>
    </message>
    <message>
        <source>Production:  </source>
        <translation>生产日期:  </translation>
    </message>
    <message>
        <source>%1 - %2 - %3</source>
        <translation>%1年%2月%3日</translation>
    </message>
    <message>
        <source>Upload Data</source>
        <translation>上传数据</translation>
    </message>
    <message>
        <source>Download Data</source>
        <translation>下载数据</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Area Write Stopped: Unknown Reply Status %1</source>
        <translation>区域写入已停止:未知的应答状态 %1</translation>
    </message>
    <message>
        <source>Case Write Stopped: Unknown Reply Status %1</source>
        <translation>工况写入已停止:未知的应答状态 %1</translation>
    </message>
</context>
</TS>
