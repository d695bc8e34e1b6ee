<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>DesignCompare</name>
    <message>
        <source>Control Mode</source>
        <translation>控制模式</translation>
    </message>
    <message>
        <source>RS232 Baud Rate</source>
        <translation>RS232 波特率</translation>
    </message>
    <message>
        <source>RS232 Parity</source>
        <translation>RS232 校验</translation>
    </message>
    <message>
        <source>RS232 Stop Bits</source>
        <translation>RS232 停止位</translation>
    </message>
    <message>
        <source>RS485 Address</source>
        <translation>RS485 地址</translation>
    </message>
    <message>
        <source>RS485 Baud Rate</source>
        <translation>RS485 波特率</translation>
    </message>
    <message>
        <source>RS485 Parity</source>
        <translation>RS485 校验</translation>
    </message>
    <message>
        <source>RS485 Stop Bits</source>
        <translation>RS485 停止位</translation>
    </message>
    <message>
        <source>CAN Address</source>
        <translation>CAN 地址</translation>
    </message>
    <message>
        <source>CAN Baud Rate</source>
        <translation>CAN 波特率</translation>
    </message>
    <message>
        <source>Output Logic</source>
        <translation>输出逻辑</translation>
    </message>
    <message>
        <source>Motor Speed</source>
        <translation>电机转速</translation>
    </message>
    <message>
        <source>Motor Sync Mode</source>
        <translation>电机同步模式</translation>
    </message>
    <message>
        <source>Motor Sync Angle</source>
        <translation>电机同步角度</translation>
    </message>
    <message>
        <source>Install Direction</source>
        <translation>安装方向</translation>
    </message>
    <message>
        <source>Zero Value</source>
        <translation>零点值</translation>
    </message>
    <message>
        <source>Ethernet Mode</source>
        <translation>以太网模式</translation>
    </message>
    <message>
        <source>Scan Frequency</source>
        <translation>测量频率</translation>
    </message>
    <message>
        <source>Angular Resolution</source>
        <translation>角度分辨率</translation>
    </message>
    <message>
        <source>Filter Level</source>
        <translation>滤波等级</translation>
    </message>
    <message>
        <source>IP Address (high word)</source>
        <translation>IP 地址（高字）</translation>
    </message>
    <message>
        <source>IP Address (low word)</source>
        <translation>IP 地址（低字）</translation>
    </message>
    <message>
        <source>On Delay</source>
        <translation>打开延迟</translation>
    </message>
    <message>
        <source>Off Delay</source>
        <translation>关闭延迟</translation>
    </message>
    <message>
        <source>Hysteresis</source>
        <translation>关闭滞后比例</translation>
    </message>
    <message>
        <source>Detection Size</source>
        <translation>检测物体大小</translation>
    </message>
    <message>
        <source>Steering Min</source>
        <translation>转向角最小值</translation>
    </message>
    <message>
        <source>Steering Max</source>
        <translation>转向角最大值</translation>
    </message>
    <message>
        <source>Speed Min</source>
        <translation>速度最小值</translation>
    </message>
    <message>
        <source>Speed Max</source>
        <translation>速度最大值</translation>
    </message>
    <message>
        <source>Operation Mode</source>
        <translation>工作模式</translation>
    </message>
    <message>
        <source>Polygon</source>
        <translation>多边形</translation>
    </message>
    <message>
        <source>Arc</source>
        <translation>圆弧</translation>
    </message>
    <message>
        <source>Rectangle</source>
        <translation>矩形</translation>
    </message>
    <message>
        <source>Straight</source>
        <translation>直线</translation>
    </message>
    <message>
        <source>Fan</source>
        <translation>扇形</translation>
    </message>
    <message>
        <source>Ratio</source>
        <translation>比例</translation>
    </message>
    <message>
        <source>Sensor parameter %1: written %2, read %3</source>
        <translation>传感器参数 %1：写入 %2，读回 %3</translation>
    </message>
    <message>
        <source>Group %1, %2: written %3, read %4</source>
        <translation>区域组 %1，%2：写入 %3，读回 %4</translation>
    </message>
    <message>
        <source>Group %1, Out %2, shape: written %3, read %4</source>
        <translation>区域组 %1，输出 %2，形状：写入 %3，读回 %4</translation>
    </message>
    <message>
        <source>Group %1, Out %2, vertex %3: written %4, not read</source>
        <translation>区域组 %1，输出 %2，顶点 %3：写入 %4，未读回</translation>
    </message>
    <message>
        <source>Group %1, Out %2, vertex %3: not written, read %4</source>
        <translation>区域组 %1，输出 %2，顶点 %3：未写入，读回 %4</translation>
    </message>
    <message>
        <source>Group %1, Out %2, vertex %3: written %4, read %5, %6 mm off</source>
        <translation>区域组 %1，输出 %2，顶点 %3：写入 %4，读回 %5，偏差 %6 mm</translation>
    </message>
</context>
<context>
    <name>LinkState</name>
    <message>
        <source>Not connected</source>
        <translation>未连接</translation>
    </message>
    <message>
        <source>Connecting...</source>
        <translation>正在连接...</translation>
    </message>
    <message>
        <source>Live</source>
        <translation>实时</translation>
    </message>
    <message>
        <source>No data for %1 s</source>
        <translation>%1 秒无数据</translation>
    </message>
    <message>
        <source>Not answering: %1</source>
        <translation>无应答：%1</translation>
    </message>
    <message>
        <source>Lost: %1</source>
        <translation>连接丢失：%1</translation>
    </message>
</context>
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
        <source>The sensor did not answer (time-out). Check the connection.</source>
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
    <message>
        <source>Nothing was written: the sensor cannot take this design exactly as it is drawn.</source>
        <translation>未写入任何数据:传感器无法按所绘原样接收此设计。</translation>
    </message>
    <message>
        <source>(%1 more not shown)</source>
        <translation>(另有 %1 项未显示)</translation>
    </message>
    <message>
        <source>%1: the sensor refused area group %2. Write All stopped.</source>
        <translation>%1：传感器拒绝了区域组 %2。全部写入已停止。</translation>
    </message>
    <message>
        <source>%1: the sensor refused the case channels. Write All stopped.</source>
        <translation>%1：传感器拒绝了工况通道。全部写入已停止。</translation>
    </message>
</context>
<context>
    <name>VehicleCheck</name>
    <message>
        <source>Out %1</source>
        <translation>输出 %1</translation>
    </message>
    <message>
        <source>steering %1 to %2, speed %3 to %4, mode %5</source>
        <translation>转向 %1 到 %2，速度 %3 到 %4，模式 %5</translation>
    </message>
    <message>
        <source>Group %1</source>
        <translation>区域组 %1</translation>
    </message>
    <message>
        <source>Group %1, %2</source>
        <translation>区域组 %1，%2</translation>
    </message>
    <message>
        <source>%1: has no area, but a case of the vehicle selects this group</source>
        <translation>%1：没有区域，但车辆的一个工况选择了该组</translation>
    </message>
    <message>
        <source>%1: falls short of the stopping distance and its lead time by %2 mm at %3° (%4, %5)</source>
        <translation>%1：比停车距离加其提前时间所需的范围短 %2 mm，方向 %3°（%4, %5）</translation>
    </message>
    <message>
        <source>%1: falls short of the stopping distance by %2 mm at %3° (%4, %5)</source>
        <translation>%1：比停车距离短 %2 mm，方向 %3°（%4, %5）</translation>
    </message>
    <message>
        <source>%1: is not inside %2, which has no area</source>
        <translation>%1：不在 %2 之内，%2 没有区域</translation>
    </message>
    <message>
        <source>%1: reaches %2 mm out of %3 at %4° (%5, %6)</source>
        <translation>%1：超出 %3 %2 mm，方向 %4°（%5, %6）</translation>
    </message>
    <message>
        <source>%1: the case channel is not the vehicle&apos;s case (%2)</source>
        <translation>%1：工况通道与车辆的工况不符（%2）</translation>
    </message>
    <message>
        <source>%1: no case covers the speeds %2 to %3 between group %4 and this one</source>
        <translation>%1：在区域组 %4 与本组之间，速度 %2 到 %3 没有工况覆盖</translation>
    </message>
    <message>
        <source>%1: the speeds %2 to %3 are also group %4&apos;s</source>
        <translation>%1：速度 %2 到 %3 也属于区域组 %4</translation>
    </message>
    <message>
        <source>%1: reaches %2 mm beyond the model&apos;s range at %3° (%4, %5)</source>
        <translation>%1：超出型号量程 %2 mm，方向 %3°（%4, %5）</translation>
    </message>
</context>
<context>
    <name>WireLimits</name>
    <message>
        <source>On Delay</source>
        <translation>打开延迟</translation>
    </message>
    <message>
        <source>Off Delay</source>
        <translation>关闭延迟</translation>
    </message>
    <message>
        <source>Hysteresis</source>
        <translation>关闭滞后比例</translation>
    </message>
    <message>
        <source>Detection Size</source>
        <translation>检测物体大小</translation>
    </message>
    <message>
        <source>steering angle minimum</source>
        <translation>转向角下限</translation>
    </message>
    <message>
        <source>steering angle maximum</source>
        <translation>转向角上限</translation>
    </message>
    <message>
        <source>speed minimum</source>
        <translation>速度下限</translation>
    </message>
    <message>
        <source>speed maximum</source>
        <translation>速度上限</translation>
    </message>
    <message>
        <source>operation mode</source>
        <translation>运行模式</translation>
    </message>
    <message>
        <source>Group %1: %2 is %3; an area parameter must lie within %4 to %5.</source>
        <translation>区域组 %1: %2为 %3; 区域参数须在 %4 至 %5 之间。</translation>
    </message>
    <message>
        <source>Group %1: the case channel&apos;s %2 is %3; a case channel value must lie within %4 to %5.</source>
        <translation>区域组 %1: 工况的%2为 %3; 工况的值须在 %4 至 %5 之间。</translation>
    </message>
    <message>
        <source>Group %1, Out %2: shape code %3 is unknown; this output takes shape codes %4 to %5.</source>
        <translation>区域组 %1, 输出%2: 形状代码 %3 未知; 此输出的形状代码为 %4 至 %5。</translation>
    </message>
    <message>
        <source>Group %1, Out %2: the area has %3 vertices; a Polygon or Rectangle holds at most %4.</source>
        <translation>区域组 %1, 输出%2: 区域有 %3 个点; 多边形或矩形最多 %4 个点。</translation>
    </message>
    <message>
        <source>Group %1, Out %2, vertex %3: X is %4 mm; vertex coordinates must lie within %5 to %6 mm.</source>
        <translation>区域组 %1, 输出%2, 第 %3 点: X 为 %4 mm; 点坐标须在 %5 至 %6 mm 之间。</translation>
    </message>
    <message>
        <source>Group %1, Out %2, vertex %3: Y is %4 mm; vertex coordinates must lie within %5 to %6 mm.</source>
        <translation>区域组 %1, 输出%2, 第 %3 点: Y 为 %4 mm; 点坐标须在 %5 至 %6 mm 之间。</translation>
    </message>
    <message>
        <source>Group %1, Out %2, vertex %3: the Arc radius is %4 mm; an Arc radius must not exceed %5 mm.</source>
        <translation>区域组 %1, 输出%2, 第 %3 点: 圆弧半径为 %4 mm; 圆弧半径不得超过 %5 mm。</translation>
    </message>
    <message>
        <source>Group %1, Out %2: the distance is %3 mm; a Straight, Fan or Ratio distance must lie within %4 to %5 mm.</source>
        <translation>区域组 %1, 输出%2: 距离为 %3 mm; 直线、扇形或比例区域的距离须在 %4 至 %5 mm 之间。</translation>
    </message>
</context>
<context>
    <name>fieldsmith::SensorConnection</name>
    <message>
        <source>closed by the sensor</source>
        <translation>传感器已关闭连接</translation>
    </message>
    <message>
        <source>no answer within %1 ms</source>
        <translation>%1 毫秒内无应答</translation>
    </message>
    <message>
        <source>no baud rate</source>
        <translation>未设置波特率</translation>
    </message>
    <message>
        <source>no address</source>
        <translation>未指定地址</translation>
    </message>
    <message>
        <source>the sensor did not answer (time-out)</source>
        <translation>传感器无应答（超时）</translation>
    </message>
</context>
<context>
    <name>fieldsmith::SensorJob</name>
    <message>
        <source>not connected</source>
        <translation>未连接</translation>
    </message>
    <message>
        <source>another transfer is running</source>
        <translation>另一传输正在进行</translation>
    </message>
    <message>
        <source>the sensor stopped answering</source>
        <translation>传感器停止应答</translation>
    </message>
    <message>
        <source>the transfer was given up</source>
        <translation>传输已中止</translation>
    </message>
    <message>
        <source>Written; the check could not finish: %1. The sensor holds the design as written, not verified.</source>
        <translation>已写入；校验未能完成：%1。传感器保存的是所写入的设计，未经校验。</translation>
    </message>
</context>
</TS>
