<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>MainWindow</name>
    <message>
        <source>Input</source>
        <translation>输入</translation>
    </message>
    <message>
        <source>Output</source>
        <translation>输出</translation>
    </message>
    <message>
        <source>File</source>
        <translation>文件</translation>
    </message>
    <message>
        <source>New</source>
        <translation>新建文件</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>编辑</translation>
    </message>
    <message>
        <source>View</source>
        <translation>视窗</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>视图</translation>
    </message>
    <message>
        <source>Setting</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>Connections</source>
        <translation>连接</translation>
    </message>
    <message>
        <source>Interfaces</source>
        <translation>接口</translation>
    </message>
    <message>
        <source>Display</source>
        <translation>显示</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>语言</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>帮助</translation>
    </message>
    <message>
        <source>Edition Controls</source>
        <translation>编辑控制</translation>
    </message>
    <message>
        <source>Area</source>
        <translation>区域</translation>
    </message>
    <message>
        <source>Regions</source>
        <translation>编辑</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Parameter</source>
        <translation>通道参数</translation>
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
        <source>CaseChannel</source>
        <translation>智能选择</translation>
    </message>
    <message>
        <source>Degree Range</source>
        <translation>驱动转角范围</translation>
    </message>
    <message>
        <source>Speed Range</source>
        <translation>车辆速度范围</translation>
    </message>
    <message>
        <source>Operation</source>
        <comment>case channel</comment>
        <translation>车辆通道组别</translation>
    </message>
    <message>
        <source>Type 0</source>
        <comment>case channel</comment>
        <translation>通道组0</translation>
    </message>
    <message>
        <source>Type 1</source>
        <comment>case channel</comment>
        <translation>通道组1</translation>
    </message>
    <message>
        <source>Type 2</source>
        <comment>case channel</comment>
        <translation>通道组2</translation>
    </message>
    <message>
        <source>Type 3</source>
        <comment>case channel</comment>
        <translation>通道组3</translation>
    </message>
    <message>
        <source>Type 4</source>
        <comment>case channel</comment>
        <translation>通道组4</translation>
    </message>
    <message>
        <source>Out 1</source>
        <translation>输出1</translation>
    </message>
    <message>
        <source>Independent</source>
        <translation>独立模式</translation>
    </message>
    <message>
        <source>Out 2</source>
        <translation>输出2</translation>
    </message>
    <message>
        <source>Out 3</source>
        <translation>输出3</translation>
    </message>
    <message>
        <source>Data Table</source>
        <translation>数据列表</translation>
    </message>
    <message>
        <source>Timestamp:</source>
        <translation>时间戳:</translation>
    </message>
    <message>
        <source>Step</source>
        <translation>角度</translation>
    </message>
    <message>
        <source>Distance[mm]</source>
        <translation>距离[mm]</translation>
    </message>
    <message>
        <source>Intensity</source>
        <comment>scan data column</comment>
        <translation>反光强度</translation>
    </message>
    <message>
        <source>Stop 1Bit</source>
        <translation>停止位1Bit</translation>
    </message>
    <message>
        <source>Stop 1.5Bit</source>
        <translation>停止位1.5Bit</translation>
    </message>
    <message>
        <source>Stop 2Bit</source>
        <translation>停止位2Bit</translation>
    </message>
    <message>
        <source>None</source>
        <translation>无校验</translation>
    </message>
    <message>
        <source>Odd</source>
        <translation>奇校验</translation>
    </message>
    <message>
        <source>Even</source>
        <translation>偶校验</translation>
    </message>
    <message>
        <source>IO Interface</source>
        <translation>IO接口控制</translation>
    </message>
    <message>
        <source>RS232 Interface</source>
        <translation>RS232通信控制</translation>
    </message>
    <message>
        <source>RS485 Interface</source>
        <translation>RS485通信控制</translation>
    </message>
    <message>
        <source>CAN Interface</source>
        <translation>CAN总线控制</translation>
    </message>
    <message>
        <source>Modbus Interface</source>
        <translation>Modbus协议控制</translation>
    </message>
    <message>
        <source>Active High</source>
        <translation>常闭方式</translation>
    </message>
    <message>
        <source>Active Low</source>
        <translation>常开方式</translation>
    </message>
    <message>
        <source>Master</source>
        <translation>主机模式</translation>
    </message>
    <message>
        <source>Slave</source>
        <translation>从机模式</translation>
    </message>
    <message>
        <source>0 deg</source>
        <translation>0度</translation>
    </message>
    <message>
        <source>90 deg</source>
        <translation>90度</translation>
    </message>
    <message>
        <source>180 deg</source>
        <translation>180度</translation>
    </message>
    <message>
        <source>270 deg</source>
        <translation>270度</translation>
    </message>
    <message>
        <source>Forward Install</source>
        <translation>正向安装</translation>
    </message>
    <message>
        <source>Inverted Install</source>
        <translation>倒立安装</translation>
    </message>
    <message>
        <source>TCP Server</source>
        <translation>TCP服务器</translation>
    </message>
    <message>
        <source>UDP Mode</source>
        <translation>UDP模式</translation>
    </message>
    <message>
        <source>0.1 degree</source>
        <translation>0.1度</translation>
    </message>
    <message>
        <source>0.2 degree</source>
        <translation>0.2度</translation>
    </message>
    <message>
        <source>Easy</source>
        <translation>简单</translation>
    </message>
    <message>
        <source>Middle</source>
        <translation>中等</translation>
    </message>
    <message>
        <source>Strict</source>
        <translation>严格</translation>
    </message>
    <message>
        <source>Sensor Setting</source>
        <translation>传感器设定</translation>
    </message>
    <message>
        <source>Control Mode</source>
        <translation>传感器控制方式</translation>
    </message>
    <message>
        <source>RS232 BaudRate</source>
        <translation>RS232通信波特率</translation>
    </message>
    <message>
        <source>RS232 Verify</source>
        <translation>RS232通信校验位</translation>
    </message>
    <message>
        <source>RS232 StopBit</source>
        <translation>RS232通信停止位</translation>
    </message>
    <message>
        <source>RS485 ID(1-127)</source>
        <translation>RS485地址(1-127)</translation>
    </message>
    <message>
        <source>RS485 BaudRate</source>
        <translation>RS485通信波特率</translation>
    </message>
    <message>
        <source>RS485 Verify</source>
        <translation>RS485通信校验位</translation>
    </message>
    <message>
        <source>RS485 StopBit</source>
        <translation>RS485通信停止位</translation>
    </message>
    <message>
        <source>CAN ID(1-127)</source>
        <translation>CAN总线地址(1-127)</translation>
    </message>
    <message>
        <source>CAN BaudRate</source>
        <translation>CAN总线波特率</translation>
    </message>
    <message>
        <source>Output Logic</source>
        <translation>传感器输出逻辑</translation>
    </message>
    <message>
        <source>Motor SpeedRatio</source>
        <translation>扫描电机速度</translation>
    </message>
    <message>
        <source>MotorSync Mode</source>
        <translation>扫描电机同步方式</translation>
    </message>
    <message>
        <source>MotorSync Angle</source>
        <translation>扫描电机同步角度</translation>
    </message>
    <message>
        <source>Install Direction</source>
        <translation>传感器安装方式</translation>
    </message>
    <message>
        <source>Sensor Zero Value</source>
        <translation>传感器扫描零位点值</translation>
    </message>
    <message>
        <source>Ethernet Mode</source>
        <translation>以太网模式接口</translation>
    </message>
    <message>
        <source>Sensor Scan frequency</source>
        <translation>激光扫描频率</translation>
    </message>
    <message>
        <source>Sensor Scan Degree</source>
        <translation>激光角度分辨率</translation>
    </message>
    <message>
        <source>Scan Filter Level</source>
        <translation>采样噪声过滤等级</translation>
    </message>
    <message>
        <source>IP Address:</source>
        <translation>以太网IP地址:</translation>
    </message>
    <message>
        <source>IO Simulation</source>
        <comment>dock title</comment>
        <translation>IO端口仿真</translation>
    </message>
    <message>
        <source>Input Simulation</source>
        <translation>输入端口仿真</translation>
    </message>
    <message>
        <source>Output Simulation</source>
        <translation>输出端口仿真</translation>
    </message>
    <message>
        <source>Fault Simulation</source>
        <translation>异常状态仿真</translation>
    </message>
    <message>
        <source>Simulation CaseChannel</source>
        <translation>智能选择仿真</translation>
    </message>
    <message>
        <source>Degree</source>
        <translation>驱动转角</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>车辆速度</translation>
    </message>
    <message>
        <source>Operation</source>
        <comment>simulation</comment>
        <translation>车辆操作模式</translation>
    </message>
    <message>
        <source>Type 0</source>
        <comment>simulation</comment>
        <translation>操作模式0</translation>
    </message>
    <message>
        <source>Type 1</source>
        <comment>simulation</comment>
        <translation>操作模式1</translation>
    </message>
    <message>
        <source>Type 2</source>
        <comment>simulation</comment>
        <translation>操作模式2</translation>
    </message>
    <message>
        <source>Type 3</source>
        <comment>simulation</comment>
        <translation>操作模式3</translation>
    </message>
    <message>
        <source>Type 4</source>
        <comment>simulation</comment>
        <translation>操作模式4</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>打开文件</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存文件</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>另存为</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>退出</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>撤销</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>重做</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>复制</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>剪贴</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>粘贴</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>App Settings</source>
        <translation>应用设置</translation>
    </message>
    <message>
        <source>Distance</source>
        <translation>距离</translation>
    </message>
    <message>
        <source>Intensity</source>
        <translation>强度</translation>
    </message>
    <message>
        <source>Edition</source>
        <translation>编辑</translation>
    </message>
    <message>
        <source>Monitoring</source>
        <translation>监控</translation>
    </message>
    <message>
        <source>IO Simulation</source>
        <translation>输入输出仿真</translation>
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
        <source>Read All Setting</source>
        <translation>上传数据</translation>
    </message>
    <message>
        <source>Write All Setting</source>
        <translation>下载数据</translation>
    </message>
    <message>
        <source>Sensor Information</source>
        <translation>传感器信息</translation>
    </message>
    <message>
        <source>Soft Reboot</source>
        <translation>重启设备</translation>
    </message>
    <message>
        <source>About</source>
        <translation>关于</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>指南</translation>
    </message>
    <message>
        <source>Connection</source>
        <translation>连接设备</translation>
    </message>
    <message>
        <source>DisConnection</source>
        <translation>断开设备</translation>
    </message>
    <message>
        <source>Serial Setting</source>
        <translation>串口设置</translation>
    </message>
    <message>
        <source>Ethernet Setting</source>
        <translation>以太网设置</translation>
    </message>
    <message>
        <source>Delete All</source>
        <translation>全部删除</translation>
    </message>
    <message>
        <source>Disp Cloud</source>
        <translation>点云显示</translation>
    </message>
    <message>
        <source>Disp Line</source>
        <translation>线条显示</translation>
    </message>
    <message>
        <source>Disp Graph</source>
        <translation>图形显示</translation>
    </message>
    <message>
        <source>Reconnect</source>
        <translation>重新连接</translation>
    </message>
    <message>
        <source>Reconnect Automatically</source>
        <translation>自动重新连接</translation>
    </message>
</context>
<context>
    <name>OutputPage</name>
    <message>
        <source>Independent</source>
        <translation>独立模式</translation>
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
        <source>Dependent</source>
        <translation>依靠模式</translation>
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
        <source>Coordinates</source>
        <translation>坐标</translation>
    </message>
    <message>
        <source>Controls XY</source>
        <translation>X/Y坐标</translation>
    </message>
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
        <source>Controls Polar</source>
        <translation>角度距离</translation>
    </message>
    <message>
        <source>R [mm]</source>
        <translation>距离[mm]</translation>
    </message>
    <message>
        <source>Th [deg]</source>
        <translation>角度[deg]</translation>
    </message>
    <message>
        <source>Teaching</source>
        <translation>自学习</translation>
    </message>
    <message>
        <source>Region</source>
        <translation>区域</translation>
    </message>
    <message>
        <source>Corner</source>
        <translation>位置</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>大小</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>选择</translation>
    </message>
    <message>
        <source>Method</source>
        <translation>方法</translation>
    </message>
    <message>
        <source>Average</source>
        <translation>平均值</translation>
    </message>
    <message>
        <source>Minimum</source>
        <translation>最小值</translation>
    </message>
    <message>
        <source>Distance Offset</source>
        <translation>抵消距离</translation>
    </message>
    <message>
        <source>Others</source>
        <translation>其他</translation>
    </message>
    <message>
        <source>Simplify The Result</source>
        <translation>简单采样</translation>
    </message>
    <message>
        <source>Start Teach</source>
        <translation>开始自学习</translation>
    </message>
</context>
<context>
    <name>fieldsmith::ConnectionController</name>
    <message>
        <source>Serial Open error</source>
        <translation>串口打开失败</translation>
    </message>
    <message>
        <source>Connected to %1 : %2, %3, %4, %5, %6</source>
        <translation>连接到 %1 : %2, %3, %4, %5, %6</translation>
    </message>
    <message>
        <source>Connecting to %1:%2</source>
        <translation>正在连接%1:%2</translation>
    </message>
    <message>
        <source>Ethernet Open error</source>
        <translation>以太网连接失败</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Open error</source>
        <translation>打开错误</translation>
    </message>
    <message>
        <source>Read the sensor&apos;s design</source>
        <translation>读取传感器的设计</translation>
    </message>
    <message>
        <source>Connect without reading</source>
        <translation>连接但不读取</translation>
    </message>
    <message>
        <source>The design has changes that are not saved.
Reading the sensor&apos;s design replaces it; Undo brings it back.</source>
        <translation>设计有未保存的修改。
读取传感器的设计会替换它；撤销可将其恢复。</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Demo sensor, connected to %1</source>
        <translation>演示传感器，已连接 %1</translation>
    </message>
    <message>
        <source>The demo sensor could not be started: %1</source>
        <translation>无法启动演示传感器：%1</translation>
    </message>
    <message>
        <source>the serial port %1</source>
        <translation>串口 %1</translation>
    </message>
    <message>
        <source>the sensor at %1:%2 (%3)</source>
        <translation>位于 %1:%2 的传感器（%3）</translation>
    </message>
    <message>
        <source>The connection to %1 was lost: %2</source>
        <translation>与%1的连接已断开：%2</translation>
    </message>
    <message>
        <source>%1; reconnecting in %2 s</source>
        <translation>%1；%2 秒后重新连接</translation>
    </message>
    <message>
        <source>Connected to %1:%2</source>
        <translation>连接到%1:%2</translation>
    </message>
</context>
<context>
    <name>fieldsmith::DemoSensor</name>
    <message>
        <source>no free port on 127.0.0.1</source>
        <translation>127.0.0.1 上没有空闲端口</translation>
    </message>
</context>
<context>
    <name>fieldsmith::DesignFileField</name>
    <message>
        <source>Untitled</source>
        <translation>未命名</translation>
    </message>
    <message>
        <source>Not saved to a file yet</source>
        <translation>尚未保存到文件</translation>
    </message>
    <message>
        <source>%1 *</source>
        <comment>file name with unsaved changes</comment>
        <translation>%1 *</translation>
    </message>
    <message>
        <source>%1
Unsaved changes</source>
        <translation>%1
有未保存的更改</translation>
    </message>
    <message>
        <source>%1 (read %2)</source>
        <comment>sensor URL, time of the read</comment>
        <translation>%1（读取于 %2）</translation>
    </message>
    <message>
        <source>Read from the sensor at %1; not saved to a file yet</source>
        <translation>读取自位于 %1 的传感器；尚未保存到文件</translation>
    </message>
</context>
<context>
    <name>fieldsmith::LinkPresenter</name>
    <message>
        <source>Group %1 (%2 of %3)</source>
        <translation>第 %1 组（%2/%3）</translation>
    </message>
</context>
<context>
    <name>fieldsmith::ManualOpener</name>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>The manual %1 could not be opened: no program to show PDF files was found.</source>
        <translation>无法打开使用手册 %1：没有找到显示 PDF 文件的程序。</translation>
    </message>
    <message>
        <source>The manual %1 was not found. Looked in:
%2</source>
        <translation>找不到使用手册 %1。查找过的位置：
%2</translation>
    </message>
</context>
<context>
    <name>fieldsmith::ProjectFileController</name>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>%1 is %2 MB; no design is larger than %3 MB, so it was not read.</source>
        <translation>%1 大小为 %2 MB；任何设计都不会超过 %3 MB，因此未读取该文件。</translation>
    </message>
    <message>
        <source>The design could not be saved to %1:
%2
It is still unsaved.</source>
        <translation>无法将设计保存到 %1：
%2
设计仍未保存。</translation>
    </message>
    <message>
        <source>Open Config file</source>
        <translation>打开配置文件</translation>
    </message>
    <message>
        <source>FileError</source>
        <translation>文件损坏</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>The application
Do you want to discard your changes?</source>
        <comment>close</comment>
        <translation>关于应用程序
您修改了数据直接退出而不保存？</translation>
    </message>
    <message>
        <source>non-numeric lines read as 0: %1</source>
        <translation>非数字行按 0 读取：%1</translation>
    </message>
    <message>
        <source>the file ends early</source>
        <translation>文件提前结束</translation>
    </message>
    <message>
        <source>an end marker is missing</source>
        <translation>缺少结束标记</translation>
    </message>
    <message>
        <source>unexpected lines skipped: %1</source>
        <translation>跳过的多余行：%1</translation>
    </message>
    <message>
        <source>a group number out of range ended the reading</source>
        <translation>超出范围的组号终止了读取</translation>
    </message>
    <message>
        <source>invalid shape codes ignored: %1</source>
        <translation>忽略的无效形状代码：%1</translation>
    </message>
    <message>
        <source>The file is damaged (%1; first at line %2). What could be read was taken.</source>
        <translation>文件已损坏（%1；首处在第 %2 行）。已读取可读的部分。</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>The application
Do you want to discard your changes?</source>
        <comment>replace design</comment>
        <translation>关于应用程序
您修改了数据直接改变而不保存？</translation>
    </message>
    <message>
        <source>Write Anyway</source>
        <translation>仍然写入</translation>
    </message>
    <message>
        <source>This design was read from a damaged file, %1.
%2
Parts of it may be missing. Write it to the sensor anyway?</source>
        <translation>此设计读自一个已损坏的文件 %1。
%2
其中部分内容可能缺失。仍要写入传感器吗？</translation>
    </message>
    <message>
        <source>Save Config file</source>
        <translation>保存配置文件</translation>
    </message>
    <message>
        <source>vertex lines without two coordinates: %1</source>
        <translation>缺少两个坐标的顶点行：%1</translation>
    </message>
    <message>
        <source>lines that do not follow the layout</source>
        <translation>不符合文件格式的行</translation>
    </message>
</context>
<context>
    <name>fieldsmith::RecordController</name>
    <message>
        <source>Record</source>
        <translation>录制</translation>
    </message>
    <message>
        <source>Record the live scan and the IO states into a file</source>
        <translation>将实时扫描和 IO 状态录制到文件</translation>
    </message>
    <message>
        <source>Record Drive</source>
        <translation>录制行驶</translation>
    </message>
    <message>
        <source>Recordings (*%1);;All files (*)</source>
        <translation>录制文件 (*%1);;所有文件 (*)</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Cannot record to %1: %2</source>
        <translation>无法录制到 %1：%2</translation>
    </message>
    <message>
        <source>Recording %1, %2 MB</source>
        <translation>正在录制 %1，%2 MB</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>The recording %1 stopped: %2. What was recorded until then is kept.</source>
        <translation>录制 %1 已停止：%2。此前录制的内容已保留。</translation>
    </message>
    <message>
        <source>Stop Recording</source>
        <translation>停止录制</translation>
    </message>
    <message>
        <source>Stop recording; what was recorded is kept</source>
        <translation>停止录制；已录制的内容保留</translation>
    </message>
</context>
<context>
    <name>fieldsmith::ReplayController</name>
    <message>
        <source>Open Recording...</source>
        <translation>打开录制...</translation>
    </message>
    <message>
        <source>Play a recorded drive into the view, the data table and the lamps</source>
        <translation>在视图、数据表和指示灯中回放录制的行驶</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Disconnect the sensor before playing a recording.</source>
        <translation>回放录制前请先断开传感器。</translation>
    </message>
    <message>
        <source>Open Recording</source>
        <translation>打开录制</translation>
    </message>
    <message>
        <source>Recordings (*%1);;All files (*)</source>
        <translation>录制文件 (*%1);;所有文件 (*)</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Cannot open the recording %1</source>
        <translation>无法打开录制 %1</translation>
    </message>
    <message>
        <source>The recording %1 holds no revolution.</source>
        <translation>录制 %1 不含任何扫描圈。</translation>
    </message>
    <message>
        <source>The recording %1 %2; it plays up to %3 s.</source>
        <translation>录制 %1 %2；只能回放到 %3 秒。</translation>
    </message>
</context>
<context>
    <name>fieldsmith::TeachController</name>
    <message>
        <source>Another group was chosen while teaching: the area is unchanged.</source>
        <translation>自学习期间选择了另一个区域组：区域未改变。</translation>
    </message>
    <message>
        <source>No scan arrived while teaching: the area is unchanged.</source>
        <translation>自学习期间未收到扫描数据：区域未改变。</translation>
    </message>
    <message>
        <source>The teaching region has no width or no height: give it a size, or select it in the view.</source>
        <translation>自学习区域没有宽度或高度：请输入大小，或在视图中选择。</translation>
    </message>
    <message>
        <source>No measured point lies inside the teaching region: the area is unchanged.</source>
        <translation>自学习区域内没有测量点：区域未改变。</translation>
    </message>
    <message>
        <source>Inside the teaching region something stands closer to the sensor than the distance offset: the area is unchanged.</source>
        <translation>自学习区域内有物体离传感器比抵消距离更近：区域未改变。</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Recording: %1 / %2 s</source>
        <translation>记录中：%1 / %2 秒</translation>
    </message>
    <message>
        <source>No scan is arriving from the sensor: connect it and show the distance scan, then teach again.</source>
        <translation>没有收到传感器的扫描数据：请连接传感器并显示距离扫描，然后重新示教。</translation>
    </message>
</context>
<context>
    <name>fieldsmith::VehicleController</name>
    <message>
        <source>Vehicle files (*.json)</source>
        <translation>车辆文件 (*.json)</translation>
    </message>
    <message>
        <source>Vehicle...</source>
        <translation>车辆...</translation>
    </message>
    <message>
        <source>No problems found.</source>
        <translation>未发现问题。</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>The vehicle is not complete:
%1</source>
        <translation>车辆数据不完整：
%1</translation>
    </message>
    <message>
        <source>Load Vehicle</source>
        <translation>载入车辆</translation>
    </message>
    <message>
        <source>larger than 1 MB, no vehicle file</source>
        <translation>大于 1 MB，不是车辆文件</translation>
    </message>
    <message>
        <source>The vehicle file %1 could not be read:
%2</source>
        <translation>无法读取车辆文件 %1：
%2</translation>
    </message>
    <message>
        <source>Save Vehicle</source>
        <translation>保存车辆</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>The vehicle file %1 could not be written:
%2</source>
        <translation>无法写入车辆文件 %1：
%2</translation>
    </message>
    <message>
        <source>Group %1, Out %2: %3 mm asked for</source>
        <translation>区域组 %1，输出 %2：需要 %3 mm</translation>
    </message>
    <message>
        <source>These areas reach beyond the model&apos;s range and were cut at %1 mm. They do not cover the stopping distance:
%2</source>
        <translation>这些区域超出型号量程，已在 %1 mm 处截断。它们未覆盖停车距离：
%2</translation>
    </message>
    <message>
        <source>Problems found: %1.</source>
        <translation>发现问题：%1 个。</translation>
    </message>
    <message>
        <source>Vehicle</source>
        <translation>车辆</translation>
    </message>
    <message>
        <source>The design changed; its problems are found once the vehicle is complete.</source>
        <translation>设计已改变；车辆数据完整后才能重新查找问题。</translation>
    </message>
    <message>
        <source>The design changed and was checked again.</source>
        <translation>设计已改变，已重新检查。</translation>
    </message>
</context>
<context>
    <name>fieldsmith::VerificationController</name>
    <message>
        <source>Compare with Sensor</source>
        <translation>与传感器比较</translation>
    </message>
    <message>
        <source>Export Report...</source>
        <translation>导出报告...</translation>
    </message>
    <message>
        <source>Fingerprint %1</source>
        <translation>指纹 %1</translation>
    </message>
    <message>
        <source>Verified, fingerprint %1</source>
        <translation>已验证，指纹 %1</translation>
    </message>
    <message>
        <source>Verified</source>
        <translation>已验证</translation>
    </message>
    <message>
        <source>Verified: the sensor holds the design written, fingerprint %1.</source>
        <translation>已验证：传感器保存的正是写入的设计，指纹 %1。</translation>
    </message>
    <message>
        <source>Verified: the sensor holds this design, fingerprint %1.</source>
        <translation>已验证：传感器保存的正是此设计，指纹 %1。</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>The sensor&apos;s design could not be read completely; nothing was compared.</source>
        <translation>未能完整读取传感器的设计；未进行比较。</translation>
    </message>
    <message>
        <source>Export Report</source>
        <translation>导出报告</translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation>PDF 文件 (*.pdf)</translation>
    </message>
    <message>
        <source>Unsaved design</source>
        <translation>未保存的设计</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>The report could not be written:
%1</source>
        <translation>无法写入报告：
%1</translation>
    </message>
    <message>
        <source>Report written to %1</source>
        <translation>报告已写入 %1</translation>
    </message>
    <message>
        <source>Sensor differs: design %1, sensor %2</source>
        <translation>传感器不一致：设计 %1，传感器 %2</translation>
    </message>
    <message>
        <source>Fingerprint %1, last verified %2</source>
        <translation>指纹 %1，最后校验于 %2</translation>
    </message>
    <message>
        <source>Fingerprint %1; the sensor held %2 at %3</source>
        <translation>指纹 %1；传感器于 %3 保存的是 %2</translation>
    </message>
</context>
</TS>
