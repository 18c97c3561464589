-- Stage 1, "First Light": a warm-up of drones, two ring turrets and a three-phase boss.
-- The playfield is getMaxX() by getMaxY() units; heading 0 points down the screen.

-- Pauses the stage timeline for n turns.
function pause(n)
  wait(n)
  coroutine.yield()
end

-- Small drones: fall in, fire an aimed three-way spread now and then, fall out.
function drone(id)
  local t = getTurn()
  if t > 20 then
    blClear(); blType(4); blColor(1, 0.6, 0.3)
    fire(2.0, -0.3); fire(2.0, 0); fire(2.0, 0.3)
  end
  wait(50)
end

-- Ring turrets: drift in, stop, turn rings of eight (id gives the turning sense), drift out.
function turret(id)
  local t = getTurn()
  if t < 70 then wait(70 - t) return end
  if t < 72 then setSpeed(0, 0) end
  if t > 560 then setSpeed(0, 1.2) wait(1000) return end
  blClear(); blType(3); blColor(0.5, 1, 0.6); blAbs()
  local base = t * 0.05 * id
  for i = 0, 7 do fire(1.5, base + i * math.pi / 4) end
  wait(14)
end

-- A slow bullet that bursts into six after 40 turns.
function splitter(id)
  if getTurn() < 40 then wait(40 - getTurn()) return end
  blClear(); blType(4); blColor(1, 0.9, 0.4); blAbs()
  local a = getTurn() * 0.37
  for i = 0, 5 do fire(1.7, a + i * math.pi / 3) end
  vanish()
end

bossDown = false

-- The boss: rings while strong, bursting shells when hurt, a dense spiral at the end.
function guardian(id)
  local t = getTurn()
  if t < 90 then wait(90 - t) return end
  if t < 92 then setSpeed(0, 0) end
  local life = getLife()
  if life > 500 then
    blClear(); blType(4); blColor(0.7, 0.8, 1); blAbs()
    local offset = (t % 2) * (math.pi / 16)
    for i = 0, 15 do fire(1.8, offset + i * math.pi / 8) end
    wait(28)
  elseif life > 250 then
    blClear(); blName("splitter"); blType(1); blColor(1, 1, 1)
    fire(1.2, -0.5); fire(1.2, 0); fire(1.2, 0.5)
    blClear(); blType(3); blColor(1, 0.5, 0.5)
    fire(3.2, 0)
    wait(36)
  else
    blClear(); blType(4); blColor(1, 0.4, 0.8); blAbs()
    local a = t * 0.13
    for i = 0, 2 do fire(2.1, a + i * 2 * math.pi / 3) end
    wait(3)
  end
end

function guardian_quit(id)
  vanishAllShot()
  bossDown = true
end

local function launchDrone(x)
  blClear(); blName("drone"); blLife(6); blType(2); blColor(0.6, 0.9, 1)
  blAbs(); blOffset(x, -8)
  fire(1.1, 0)
end

local function launchTurret(x, sense)
  blClear(); blName("turret"); blLife(60); blType(51); blColor(0.5, 1, 0.6)
  blId(sense); blAbs(); blOffset(x, -8)
  fire(1.0, 0)
end

function top()
  nextScene()
  pause(80)
  for wave = 1, 6 do
    local x = (wave % 2 == 0) and 60 or 240
    for i = 0, 3 do
      launchDrone(x + (wave % 2 == 0 and 1 or -1) * i * 25)
      pause(18)
    end
    pause(60)
  end
  pause(120)

  nextScene()
  launchTurret(80, 1)
  launchTurret(220, -1)
  pause(700)

  nextScene()
  blClear(); blName("guardian"); blLife(750); blType(53); blColor(1, 0.85, 0.5)
  blBoss(); blAbs(); blOffset(getMaxX() / 2, -8)
  fire(0.9, 0)
  while not bossDown do pause(30) end
  pause(150)
  stageEnd()
end
